#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>
#include <optional>

#include "platform/Clock.h"

namespace enlace {

// The programmers' writer on the receiving program's programmer port, shared
// by the panel programmer's relay and the module programmer's session. The
// receiver ends a message without a length at a quiet pause, and none of
// what a programmer sends there has one (greetings, on-line queries, "@",
// relayed frames): each message goes in a write of its own, with no delay
// in the socket, and the next one waits until `intervaloMs` have passed
// since the last was written. A queue keeps the order.
//
// Messages wait while the socket connects; the queue is emptied when the
// socket closes, so nothing meant for one connection reaches the next. A
// message still waiting is not queued twice (the greetings and queries of
// the programmers' timers repeat until answered).
class TEscritorPortaProgramador : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervaloPadraoMs = 100;

    TEscritorPortaProgramador(QAbstractSocket& socket, const platform::Clock& clock,
                              int intervaloMs = kIntervaloPadraoMs, QObject* parent = nullptr);

    void escreve(const QByteArray& mensagem);
    // Drops what waits (the socket closed).
    void descarta();
    qsizetype pendentes() const { return m_fila.size(); }

private:
    void proxima();

    QAbstractSocket& m_socket;
    const platform::Clock& m_clock;
    int m_intervaloMs;
    QList<QByteArray> m_fila;
    std::optional<qint64> m_ultimaEscrita;  // on this connection
    QTimer m_espera;
};

}  // namespace enlace
