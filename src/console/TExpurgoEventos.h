#pragma once

#include <QObject>
#include <atomic>
#include <memory>

#include "console/IExpurgoEventos.h"
#include "console/TTarefaEmSegundoPlano.h"
#include "data/TConfigArquivoIni.h"
#include "data/TConfigArquivoIniDAO.h"

namespace console {

// The purge of the events the transmitter is done with: those sent
// (ENVIADO 'T') and those never to be sent (HAB_ENVIAR 'F'). It runs on a
// worker with a connection of its own, so the window's thread stays free
// however many events go: the range of their IDs is read and announced, then
// only those events inside the range are deleted (an event still pending
// inside it stays), EventosPorPasso IDs a statement, each committed, so a stop
// waits at most for one step. Any failure ends the purge as a success does:
// the mark is cleared and the next refresh of the count tries again.
class TExpurgoEventos : public QObject, public IExpurgoEventos {
    Q_OBJECT

public:
    static constexpr int EventosPorPasso = 20000;

    TExpurgoEventos(dados::TConfigArquivoIni config, dados::TCredenciaisBD credenciais, QObject* parent = nullptr);
    ~TExpurgoEventos() override;  // stops the purge under way

    bool EmExecucao() const override { return m_tarefa.EmExecucao(); }
    bool Inicia() override;
    void Para() override;

signals:
    // The purge runs over that many events: the panel shows, the maintenance
    // stays off until Terminado.
    void Iniciado(int eventos);
    void Terminado();

private:
    dados::TConfigArquivoIni m_config;
    dados::TCredenciaisBD m_credenciais;
    std::shared_ptr<std::atomic<bool>> m_parar;
    TTarefaEmSegundoPlano m_tarefa;
};

}  // namespace console
