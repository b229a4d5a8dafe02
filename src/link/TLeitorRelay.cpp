/*
 * Cuts the relay stream into messages, one step of cortaUm at a time, and tracks how far the link
 * has come. The first confirmation sets m_vinculado; after consultaEnviada the next one sets
 * m_onLine, and from then on device replies are handed out. desvincula puts all three flags back,
 * so the sequence starts over.
 */
#include "link/TLeitorRelay.h"

#include "link/TCortaRespostas.h"
#include "link/TabelaComandos.h"

namespace enlace {

namespace {

const QByteArray kTag("KRV");
constexpr char kKeepAlive = '@';
constexpr quint8 kForaDeLinha = 0xE6;
constexpr quint8 kNaoCadastrado = 0xD5;
constexpr quint8 kListaDispositivos = 0xDD;

}  // namespace

void TLeitorRelay::desvincula() {
    m_vinculado = m_consultaEnviada = m_onLine = false;
    m_buffer.clear();
}

TLeituraRelay TLeitorRelay::recebe(const QByteArray& bytes, qint64 agoraMs) {
    if (!m_buffer.isEmpty() && agoraMs - m_inicioParcialMs > m_parcialMaximoMs) m_buffer.clear();
    if (m_buffer.isEmpty()) m_inicioParcialMs = agoraMs;
    m_buffer += bytes;
    TLeituraRelay leitura;
    // Each step that returns true has removed at least one byte, so the loop ends.
    while (!m_buffer.isEmpty() && cortaUm(leitura)) {
    }
    if (m_buffer.size() > kBufferRespostaMaximo) m_buffer.clear();
    if (m_buffer.isEmpty()) m_inicioParcialMs = agoraMs;
    return leitura;
}

bool TLeitorRelay::cortaUm(TLeituraRelay& leitura) {
    if (m_buffer[0] == kKeepAlive) {
        m_buffer.remove(0, 1);
        return true;
    }
    const qsizetype tag = m_buffer.indexOf(kTag);
    if (tag != 0) {
        // Without a tag only the bytes that may begin one are kept.
        m_buffer.remove(0, tag > 0 ? tag : std::max<qsizetype>(0, m_buffer.size() - (kTag.size() - 1)));
        // With no tag the loop must stop, as the two bytes kept at most would give the same result
        // again.
        return tag > 0;
    }
    const QByteArray aposTag = m_buffer.mid(kTag.size());
    if (aposTag.isEmpty()) return false;
    // Without a device (local work) every tagged text is the receiver's own.
    if (!m_identificador.isEmpty() && aposTag.startsWith(m_identificador)) {
        const QByteArray corpo = aposTag.mid(m_identificador.size());
        const int tamanho = TamanhoCorpoResposta(corpo, m_contexto, false);
        if (tamanho == 0) return false;
        // A negative length still uses up one body byte, so the reader moves past a reply it
        // cannot cut.
        const qsizetype usados = kTag.size() + m_identificador.size() + std::max(tamanho, 1);
        if (tamanho > 0 && m_onLine) leitura.respostas << kTag + corpo.left(tamanho);
        leitura.atividade = true;
        m_buffer.remove(0, usados);
        return true;
    }
    // This must come before the byte tests, which would drop the tag and lose a message whose
    // identifier arrives in two reads.
    if (m_identificador.startsWith(aposTag)) return false;  // our identifier, not yet whole
    const quint8 b = quint8(aposTag[0]);
    if (b == kListaDispositivos) {
        // No length is checked here: the list is whatever the buffer holds.
        leitura.listaDispositivos = m_buffer;
        leitura.atividade = true;
        m_buffer.clear();
        return false;
    }
    if (b == kRespostaConfirmada || b == kForaDeLinha || b == kNaoCadastrado) {
        respostaDoReceptor(b, leitura);
        m_buffer.remove(0, kTag.size() + 1);
        return true;
    }
    // Only the tag goes; the next step skips the rest up to another tag.
    m_buffer.remove(0, kTag.size());  // another device's message
    return true;
}

void TLeitorRelay::respostaDoReceptor(quint8 resposta, TLeituraRelay& leitura) {
    leitura.atividade = true;
    if (resposta != kRespostaConfirmada) return;
    if (!m_vinculado) {
        m_vinculado = leitura.vinculado = true;
    } else if (m_consultaEnviada && !m_onLine) {
        m_onLine = leitura.onLine = true;
    }
}

}  // namespace enlace
