/*
 * Queues texts per connection and writes them in rounds from a timer, leaving at least m_pausaMs
 * between one connection's rounds.
 */
#include "receiver/TSaidaSoftware.h"

#include <QTimer>
#include <algorithm>
#include <utility>

namespace rx {

TSaidaSoftware::TSaidaSoftware(int pausaMs, const platform::Clock& relogio, Escreve escreve)
    : m_pausaMs(pausaMs), m_relogio(relogio), m_escreve(std::move(escreve)) {}

void TSaidaSoftware::Envia(quint64 ordem, const QByteArray& texto) {
    TSaida& saida = m_porConexao[ordem];
    saida.aEscrever.append(texto);
    // A round already scheduled will take this text too.
    if (std::exchange(saida.agendada, true)) return;
    // With a pause of 100, a last round at 1000 and the clock at 1030, the wait is 70 ms.
    const qint64 espera = saida.escreveu ? saida.ultimaRodadaMs + m_pausaMs - m_relogio.elapsedMs() : qint64(0);
    QTimer::singleShot(int(std::max<qint64>(espera, 0)), this, [this, ordem] { rodada(ordem); });
}

void TSaidaSoftware::rodada(quint64 ordem) {
    const auto it = m_porConexao.find(ordem);
    if (it == m_porConexao.end()) return;
    TSaida& saida = it->second;
    // The queue is emptied and the flags set before writing, so an Envia made during m_escreve
    // schedules a new round.
    QByteArrayList mensagens = std::exchange(saida.aEscrever, {});
    saida.agendada = false;
    saida.escreveu = true;
    saida.ultimaRodadaMs = m_relogio.elapsedMs();
    // Texts starting with "KRV" go last; order within both groups is kept.
    std::ranges::stable_partition(mensagens, [](const QByteArray& m) { return !m.startsWith("KRV"); });
    for (const QByteArray& mensagem : mensagens) m_escreve(ordem, mensagem);
}

}  // namespace rx
