/*
 * Queues pieces, writing the first at once and one more at each timer expiry, which needs a
 * running event loop.
 */
#include "sim/EscritaEspacada.h"

namespace sim {

EscritaEspacada::EscritaEspacada(std::function<void(const QByteArray&)> escreve, int pausaMs)
    : m_escreve(std::move(escreve)) {
    m_pausa.setSingleShot(true);
    m_pausa.setInterval(pausaMs);
    QObject::connect(&m_pausa, &QTimer::timeout, [this] { proximo(); });
}

void EscritaEspacada::envia(const QList<QByteArray>& pedacos) {
    m_fila += pedacos;
    // While the timer runs, new pieces wait for its timeout.
    if (!m_pausa.isActive()) proximo();
}

void EscritaEspacada::proximo() {
    if (m_fila.isEmpty()) return;
    m_escreve(m_fila.takeFirst());
    if (!m_fila.isEmpty()) m_pausa.start();
}

}  // namespace sim
