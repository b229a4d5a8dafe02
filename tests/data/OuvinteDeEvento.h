#pragma once

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlDriver>

// Listens on a connection of its own for one database event, as another
// program of the system would.
class OuvinteDeEvento {
public:
    OuvinteDeEvento(QSqlDatabase conexao, QString evento)
        : m_driver(conexao.driver()), m_evento(std::move(evento)), m_recebidos(m_driver, &QSqlDriver::notification) {
        m_inscrito = m_driver->subscribeToNotification(m_evento);
    }
    ~OuvinteDeEvento() { m_driver->unsubscribeFromNotification(m_evento); }

    bool inscrito() const { return m_inscrito; }
    // Waits (bounded) for the event; true once it arrived.
    bool recebeu() {
        if (m_recebidos.isEmpty() && !m_recebidos.wait(10000)) return false;
        return m_recebidos.first().at(0).toString() == m_evento;
    }

private:
    QSqlDriver* m_driver;
    QString m_evento;
    QSignalSpy m_recebidos;
    bool m_inscrito = false;
};
