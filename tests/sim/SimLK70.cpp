/*
 * Plays the module's side of the serial protocol. recebe collects bytes in m_buffer, takes off one
 * complete frame after another, updates the counters and the image, and passes the answers to
 * responde, which applies the silence, loss, noise and splitting knobs. leitura applies the two
 * knobs that damage a read answer. An incomplete frame stays buffered for the next call.
 */
#include "sim/SimLK70.h"

namespace sim {

namespace {

const QByteArray kTag("KRV");
const QByteArray kSaudacao("KRVLK-70");
const QByteArray kFim("FIMM");
const QByteArray kConfirma("KRV^");
constexpr quint8 kLeitura = 0xB3;
constexpr quint8 kSaudacaoTelefone = 0xBB;
constexpr char kEscrita = 'C';

char Xor(const QByteArray& bytes) {
    char x = 0;
    for (char b : bytes) x ^= b;
    return x;
}

}  // namespace

// A module fresh from the factory: rings 5, adjustment 30, the test off,
// master password 1234, user 7469, account 1000, no phone.
SimLK70::SimLK70()
    : imagem(QByteArray::fromHex("051E00010112347469000102011000") + QByteArray(8, char(0xFF)) + QByteArray(2, 0)) {}

QByteArray SimLK70::leitura() const {
    const QByteArray dados = programacao();
    // The XOR covers the image only, not the tag or 0xB3. Flipping it with 0x5A, which is not
    // zero, makes it wrong for any image.
    QByteArray r = kTag + char(kLeitura) + dados + char(Xor(dados) ^ (corromper ? 0x5A : 0));
    // Cut after the check byte is added: the standard answer has 28 bytes (3 + 1 + 23 + 1), and a
    // value of 1 removes just the check byte.
    r.chop(encurtar);
    return r;
}

void SimLK70::responde(QList<QByteArray>& saida, const QByteArray& resposta) {
    // Tested before descartar, so a mute module does not use up the drop count. Neither case
    // changes `ultima`, though recebe has already counted the frame.
    if (mudo) return;
    if (descartar > 0) {
        --descartar;
        return;
    }
    ultima = ruido + resposta;
    // "KRV^" goes out as "KR" and "V^"; with an odd length the second part is the longer.
    if (dividir && ultima.size() > 1) {
        saida << ultima.left(ultima.size() / 2) << ultima.mid(ultima.size() / 2);
        return;
    }
    saida << ultima;
}

QList<QByteArray> SimLK70::recebe(const QByteArray& bytes) {
    m_buffer += bytes;
    QList<QByteArray> saida;
    while (!m_buffer.isEmpty()) {
        // Unsigned, because 0xB3 and 0xBB would be negative in a signed char and not match the
        // constants.
        const quint8 primeiro = quint8(m_buffer[0]);
        if (m_buffer.startsWith(kSaudacao)) {
            m_buffer.remove(0, kSaudacao.size());
            ++saudacoes;
            responde(saida, kTag + char(modelo));
        } else if (m_buffer.startsWith(kFim)) {
            m_buffer.remove(0, kFim.size());
            ++fins;
            responde(saida, kConfirma);
        } else if (primeiro == kLeitura) {
            m_buffer.remove(0, 1);
            ++leituras;
            responde(saida, leitura());
        } else if (primeiro == kSaudacaoTelefone) {
            m_buffer.remove(0, 1);
            ++saudacoesTelefone;
            // A fresh module sends 0x12 0x34 here, its master password 1234.
            responde(saida, kTag + char(modelo == kModeloKesli ? kModeloKesli : kSaudacaoTelefone) + imagem.mid(5, 2));
        } else if (primeiro == quint8(kEscrita)) {
            // 25 bytes for the standard model, 27 for the Kesli model.
            const int n = 1 + tamanho() + 1;
            if (m_buffer.size() < n) break;  // the rest of the frame is on its way
            const QByteArray dados = m_buffer.mid(1, tamanho());
            const bool confere = Xor(dados) == m_buffer[n - 1];
            m_buffer.remove(0, n);
            // The bad frame is already removed; it gets no answer, is not counted and leaves the
            // image as it was.
            if (!confere) continue;
            // On the standard model this overwrites 23 bytes and keeps the last two, so imagem
            // stays at 25.
            imagem.replace(0, dados.size(), dados);
            ++escritas;
            responde(saida, kConfirma);
        } else if (kSaudacao.startsWith(m_buffer) || kFim.startsWith(m_buffer)) {
            // "KRVL" waits here for the rest, while "KRX" loses one byte per turn below until a
            // frame can start.
            break;  // a text frame begun
        } else {
            m_buffer.remove(0, 1);  // a byte of no frame
        }
    }
    return saida;
}

}  // namespace sim
