#include "link/TCortaRespostas.h"

#include "data/KRVUtils.h"
#include "link/TabelaComandos.h"

namespace enlace {

namespace {

const QByteArray kTag("KRV");

bool checkPassa(const QByteArray& corpo) { return dados::krv::CheckSum(corpo) == 0; }

}  // namespace

QList<QByteArray> TCortaRespostas::recebe(const QByteArray& bytes, qint64 agoraMs) {
    if (!m_buffer.isEmpty() && agoraMs - m_inicioParcialMs > m_parcialMaximoMs) m_buffer.clear();
    if (m_buffer.isEmpty()) m_inicioParcialMs = agoraMs;
    m_buffer += bytes;
    QList<QByteArray> respostas = corta();
    if (m_buffer.size() > kBufferRespostaMaximo) m_buffer.clear();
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
        const int tamanho = tamanhoNoInicio();
        if (tamanho < 0) {
            m_buffer.remove(0, prefixo + 1);
            continue;
        }
        if (tamanho == 0) break;
        respostas << kTag + m_buffer.mid(prefixo, tamanho - kTag.size());
        m_buffer.remove(0, prefixo + tamanho - kTag.size());
    }
    return respostas;
}

int TCortaRespostas::tamanhoNoInicio() const {
    const qsizetype prefixo = m_modo == Modo::ComTag ? kTag.size() : 0;
    const quint8 respostaByte = quint8(m_buffer[prefixo]);
    // Tagged lengths; the direct link has its own table.
    int tamanho = TamanhoResposta(respostaByte, m_contexto.produto, m_contexto.versao);
    if (m_modo == Modo::Direto) {
        const int direto = TamanhoRespostaDireta(respostaByte, m_contexto.produto, m_contexto.versao);
        tamanho = direto == 0 ? 0 : direto + int(kTag.size());
    }
    if (tamanho == 0) return -1;
    const qsizetype disponivel = m_buffer.size() - prefixo + kTag.size();  // as if tagged
    auto passa = [&](int n) { return checkPassa(m_buffer.mid(prefixo, n - kTag.size())); };
    const int outro = respostaByte == kComandoStatus ? TamanhoAlternativoStatus(m_contexto.produto, m_contexto.versao) : 0;
    if (disponivel >= tamanho && (passa(tamanho) || outro == 0)) return tamanho;
    if (outro != 0 && disponivel >= outro && passa(outro)) return outro;
    if (disponivel >= tamanho && disponivel >= outro) return tamanho;  // fails the check: dropped by the exchange
    return 0;
}

}  // namespace enlace
