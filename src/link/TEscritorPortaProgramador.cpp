/*
 * Queues messages for a socket and writes them one by one, spaced by a minimum interval. A new
 * message, an opened connection and the timer all lead to proxima(), which writes at most one
 * message per call.
 */
#include "link/TEscritorPortaProgramador.h"

namespace enlace {

TEscritorPortaProgramador::TEscritorPortaProgramador(QAbstractSocket& socket, const platform::Clock& clock,
                                                     int intervaloMs, QObject* parent)
    : QObject(parent), m_socket(socket), m_clock(clock), m_intervaloMs(intervaloMs) {
    m_espera.setSingleShot(true);
    connect(&m_espera, &QTimer::timeout, this, &TEscritorPortaProgramador::proxima);
    connect(&m_socket, &QAbstractSocket::connected, this, [this] {
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        proxima();
    });
    connect(&m_socket, &QAbstractSocket::stateChanged, this, [this](QAbstractSocket::SocketState estado) {
        if (estado == QAbstractSocket::UnconnectedState) descarta();
    });
}

void TEscritorPortaProgramador::escreve(const QByteArray& mensagem) {
    // Only waiting messages are compared, so one already written can be queued again.
    if (mensagem.isEmpty() || m_fila.contains(mensagem)) return;
    m_fila << mensagem;
    proxima();
}

void TEscritorPortaProgramador::descarta() {
    m_fila.clear();
    m_espera.stop();
    // Forgetting the last write lets a new connection send at once.
    m_ultimaEscrita.reset();
}

void TEscritorPortaProgramador::proxima() {
    if (m_fila.isEmpty() || m_espera.isActive() || m_socket.state() != QAbstractSocket::ConnectedState) return;
    const qint64 agora = m_clock.elapsedMs();
    if (m_ultimaEscrita && agora - *m_ultimaEscrita < m_intervaloMs) {
        // Waits only for the remainder: interval 100, last write at 1000 and now 1030 give 70 ms.
        m_espera.start(int(*m_ultimaEscrita + m_intervaloMs - agora));
        return;
    }
    m_socket.write(m_fila.takeFirst());
    m_ultimaEscrita = agora;
    if (!m_fila.isEmpty()) m_espera.start(m_intervaloMs);
}

}  // namespace enlace
