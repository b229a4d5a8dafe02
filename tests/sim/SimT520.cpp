/*
 * Plays the module's side of the programming dialogue over a byte stream. recebe appends what
 * arrives to a buffer, trataUm takes one message at a time off its front, and responde splits each
 * answer into the writes handed back to the caller. Written blocks are kept in m_escritos and read
 * back through dadosLeitura, so a write shows up in later reads. Along the way the public lists
 * and counters record what came, and the public knobs distort or withhold answers.
 */
#include "sim/SimT520.h"

#include <algorithm>

#include "moduleprogrammer/SequenciasDespertar.h"

namespace sim {

namespace {

constexpr char kPrimeiraLeitura = 'P';
constexpr char kUltimaLeitura = '[';
constexpr char kPrimeiraEscrita = 0x60;
constexpr char kUltimaEscrita = 'j';
constexpr int kImagemNesko = 256;
constexpr int kImeiNesko = 250;
constexpr int kBlocoNesko = 64;
constexpr char kEcoErrado = '?';
const QByteArray kFim("FIM");

QByteArray sequencia(std::size_t i) {
    const auto& s = t520::kSequenciasDespertar[i];
    return QByteArray(reinterpret_cast<const char*>(s.data()), qsizetype(s.size()));
}

// Compared as unsigned, because a plain char may be signed and bytes from 0x80 up would then sort
// below the letters.
bool entre(char c, char de, char ate) { return quint8(c) >= quint8(de) && quint8(c) <= quint8(ate); }

}  // namespace

SimT520::SimT520(quint8 modelo, QByteArray imei) : m_modelo(modelo), m_imei(std::move(imei)) {
    const int blocos = nesko() ? 4 : kUltimaEscrita - kPrimeiraEscrita + 1;
    // Zero-filled at full size, so a block read before it is ever written still answers with its
    // proper length.
    for (int i = 0; i < blocos; ++i) m_escritos << QByteArray(tamanhoEscrita(char(kPrimeiraEscrita + i)), '\0');
}

int SimT520::tamanhoEscrita(char letra) const {
    if (nesko()) return kBlocoNesko;
    // Letters 0x60 to 'c' carry 32 bytes and 'd' to 'j' carry 16.
    return letra - kPrimeiraEscrita < 4 ? 32 : 16;
}

QByteArray SimT520::dadosLeitura(char letra) const {
    QByteArray dados;
    if (nesko()) {
        for (const QByteArray& quarto : m_escritos) dados += quarto;
        dados = dados.left(kImeiNesko) + m_imei + '\0';
    } else if (letra == kUltimaLeitura) {
        dados = QByteArray(10, '\0') + m_imei + '\0';
    } else {
        // Read letters run parallel to write letters: 'P' returns what 0x60 wrote and 'Z', index
        // 10, what 'j' wrote.
        dados = m_escritos.value(letra - kPrimeiraLeitura);
    }
    if (alteracaoNaLeitura && alteracaoNaLeitura->letra == letra && alteracaoNaLeitura->posicao < dados.size())
        dados[alteracaoNaLeitura->posicao] = alteracaoNaLeitura->byte;
    return dados;
}

QList<QByteArray> SimT520::recebe(const QByteArray& bytes) {
    m_buffer += bytes;
    QList<QByteArray> respostas;
    while (!m_buffer.isEmpty() && trataUm(respostas)) {
    }
    // Silence drops only the answers; the bytes have still been consumed, stored and counted.
    return silencioso ? QList<QByteArray>() : respostas;
}

void SimT520::responde(QList<QByteArray>& respostas, const QByteArray& resposta) const {
    // The answer must not be empty, since clamp needs an upper bound of at least 1. Sizes are
    // rounded up, so 10 bytes in 4 parts go out as 3, 3, 3 and 1, while 4 bytes in 3 parts make
    // only two writes.
    const int n = std::clamp(partes, 1, int(resposta.size()));
    const qsizetype pedaco = (resposta.size() + n - 1) / n;
    for (qsizetype i = 0; i < resposta.size(); i += pedaco) respostas << resposta.mid(i, pedaco);
}

bool SimT520::trataUm(QList<QByteArray>& respostas) {
    const char c = m_buffer[0];
    if (quint8(c) & 0x80) {  // a wake-up sequence
        const qsizetype n = std::min<qsizetype>(m_buffer.size(), 6);
        for (std::size_t i = 0; i < t520::kSequenciasDespertar.size(); ++i) {
            if (!sequencia(i).startsWith(m_buffer.left(n))) continue;
            // A matching prefix stays in the buffer until all six bytes are there.
            if (n < 6) return false;
            ++despertares;
            responde(respostas, QByteArray("KRV") + char(m_modelo) + "\x01\x02");
            m_buffer.remove(0, 6);
            return true;
        }
        m_buffer.remove(0, 1);
        return true;
    }
    if (entre(c, kPrimeiraLeitura, kUltimaLeitura)) {
        pedidos << c;
        m_buffer.remove(0, 1);
        // A nesko module gives its whole image for 'P' alone; other read letters are recorded but
        // get no answer.
        if (nesko() && c != kPrimeiraLeitura) return true;
        const QByteArray resposta = c + dadosLeitura(c);
        if (duplicataAtrasada && !m_ultimaLeitura.isEmpty()) responde(respostas, m_ultimaLeitura);
        if (!ruido.isEmpty()) respostas << ruido;
        responde(respostas, resposta);
        m_ultimaLeitura = resposta;
        return true;
    }
    if (entre(c, kPrimeiraEscrita, nesko() ? 'c' : kUltimaEscrita)) {
        const int tamanho = tamanhoEscrita(c);
        if (m_buffer.size() < 1 + tamanho) return false;
        escritas << c;
        m_escritos[c - kPrimeiraEscrita] = m_buffer.mid(1, tamanho);
        m_buffer.remove(0, 1 + tamanho);
        // The block is already stored here, so a wrong echo does not mean the data were lost.
        const bool errado = ecosErrados > 0;
        if (errado) --ecosErrados;
        responde(respostas, QByteArray(1, errado ? kEcoErrado : c));
        return true;
    }
    if (c == 'F') {
        // A lone "F" or "FI" waits for more, while "FX" loses its 'F' so that the next byte is
        // looked at afresh.
        if (m_buffer.size() < kFim.size()) return kFim.startsWith(m_buffer) ? false : (m_buffer.remove(0, 1), true);
        if (m_buffer.startsWith(kFim)) {
            ++fins;
            m_buffer.remove(0, kFim.size());
            if (respondeFim) responde(respostas, kFim);
        } else {
            m_buffer.remove(0, 1);
        }
        return true;
    }
    if (entre(c, 'p', 'w')) {  // outputs: p/q PGM 1, r/s PGM 2, t/u return relay, v/w online relay
        // Letters pair up per output, the even one switching on: 'r' is offset 2, so bit 1 on, and
        // 's' is offset 3, so bit 1 off.
        const int bit = (c - 'p') / 2;
        const bool liga = (c - 'p') % 2 == 0;
        saidas = liga ? quint8(saidas | (1 << bit)) : quint8(saidas & ~(1 << bit));
        m_buffer.remove(0, 1);
        responde(respostas, QByteArray(1, c));
        return true;
    }
    if (c == 'x') {
        m_buffer.remove(0, 1);
        responde(respostas, QByteArray(1, 'x') + char(saidas) + char(jiga(saidas)));
        return true;
    }
    // An unknown byte is dropped so that recebe's loop moves on.
    m_buffer.remove(0, 1);
    return true;
}

}  // namespace sim
