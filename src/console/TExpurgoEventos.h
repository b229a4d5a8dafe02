#pragma once

#include <QObject>

#include "console/IExpurgoEventos.h"

namespace console {

// The purge of the events the transmitter is done with: those sent
// (ENVIADO 'T') and those never to be sent (HAB_ENVIAR 'F'). It runs on the
// main thread, on the hub's connection (the access object's), in two timer
// steps so the window keeps painting: the range of their IDs is read and
// announced, then one statement deletes, inside that range, only those events;
// an event still pending inside the range stays. Any failure ends the purge
// as a success does: the mark is cleared and the next refresh of the count
// tries again.
class TExpurgoEventos : public QObject, public IExpurgoEventos {
    Q_OBJECT

public:
    explicit TExpurgoEventos(QObject* parent = nullptr) : QObject(parent) {}

    bool EmExecucao() const override { return m_emExecucao; }
    bool Inicia() override;

signals:
    // The purge runs over that many events: the panel shows, the maintenance
    // stays off until Terminado.
    void Iniciado(int eventos);
    void Terminado();

private:
    void selecionaFaixa();
    void apaga();
    void termina();

    bool m_emExecucao = false;
    int m_minId = 0;
    int m_maxId = 0;
};

}  // namespace console
