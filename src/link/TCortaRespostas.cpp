/*
 * Cuts a stream of received bytes into whole replies. recebe gathers the bytes, and corta takes
 * replies off the front for as long as TamanhoCorpoResposta can tell their length; an unfinished
 * one stays in the buffer for the next call.
 */
#include "link/TCortaRespostas.h"

#include "data/KRVUtils.h"
#include "link/TabelaComandos.h"

namespace enlace {

namespace {

const QByteArray kTag("KRV");

bool checkPassa(const QByteArray& corpo) { return dados::krv::CheckSum(corpo) == 0; }

}  // namespace

// Returns the body's length once it is all there, 0 while more bytes are needed, and -1 when the
// first byte has no known length.
int TamanhoCorpoResposta(const QByteArray& corpo, TContextoResposta contexto, bool direto) {
    if (corpo.isEmpty()) return 0;
    const quint8 respostaByte = quint8(corpo[0]);
    const int tag = int(kTag.size());
    const int tamanho = direto ? TamanhoRespostaDireta(respostaByte, contexto.produto, contexto.versao)
                               : TamanhoResposta(respostaByte, contexto.produto, contexto.versao) - tag;
    if (tamanho <= 0) return -1;
    const int outroComTag =
        respostaByte == kComandoStatus ? TamanhoAlternativoStatus(contexto.produto, contexto.versao) : 0;
    const int outro = outroComTag == 0 ? 0 : outroComTag - tag;
    auto passa = [&](int n) { return checkPassa(corpo.left(n)); };
    // Where a status reply has two possible lengths, the check byte decides between them.
    if (corpo.size() >= tamanho && (outro == 0 || passa(tamanho))) return tamanho;
    if (outro != 0 && corpo.size() >= outro && passa(outro)) return outro;
    if (corpo.size() >= tamanho && corpo.size() >= outro) return tamanho;  // fails the check: dropped by the exchange
    return 0;
}

QList<QByteArray> TCortaRespostas::recebe(const QByteArray& bytes, qint64 agoraMs) {
    // A partial reply that is too old is dropped, so that its bytes are not joined to a new
    // answer.
    if (!m_buffer.isEmpty() && agoraMs - m_inicioParcialMs > m_parcialMaximoMs) m_buffer.clear();
    if (m_buffer.isEmpty()) m_inicioParcialMs = agoraMs;
    m_buffer += bytes;
    QList<QByteArray> respostas = corta();
    if (m_buffer.size() > kBufferRespostaMaximo) m_buffer.clear();
    // What is left after a cut is a new partial reply, so its age starts now.
    if (!respostas.isEmpty()) m_inicioParcialMs = agoraMs;
    return respostas;
}

QList<QByteArray> TCortaRespostas::corta() {
    const qsizetype prefixo = m_modo == Modo::ComTag ? kTag.size() : 0;
    QList<QByteArray> respostas;
    while (!m_buffer.isEmpty()) {
        if (m_modo == Modo::ComTag) {
            const qsizetype tag = m_buffer.indexOf(kTag);
            // Without a tag only the bytes that may begin one are kept.
            m_buffer.remove(0, tag >= 0 ? tag : std::max<qsizetype>(0, m_buffer.size() - (kTag.size() - 1)));
            if (tag < 0) break;
        }
        if (m_buffer.size() <= prefixo) break;
        const int tamanho = TamanhoCorpoResposta(m_buffer.mid(prefixo), m_contexto, m_modo == Modo::Direto);
        if (tamanho < 0) {
            // Drops the tag and the unknown byte; otherwise the loop would find the same place
            // again.
            m_buffer.remove(0, prefixo + 1);
            continue;
        }
        if (tamanho == 0) break;
        // The tag is put in front in every mode, so the reply byte is at index 3 for whoever reads
        // it.
        respostas << kTag + m_buffer.mid(prefixo, tamanho);
        m_buffer.remove(0, prefixo + tamanho);
    }
    return respostas;
}

}  // namespace enlace
