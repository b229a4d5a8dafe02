#pragma once

#include <QString>

#include "console/IMensagens.h"
#include "console/IProgramadores.h"

namespace console {

// Starts the programmers beside the console for the device selected in its
// grid. A programmer that already runs (a window of the start's class is on
// the message bus, or for the outside new-protocol programmer a process of
// that program runs) is not started again, and nothing is said. A program
// that cannot be started (its file is missing or refuses to start) is named
// to the operator with the reason.
class TProgramadores : public IProgramadores {
public:
    enum class TResultado {
        Iniciado,
        NadaAIniciar,  // the kind starts nothing
        EmExecucao,    // the programmer runs already
        NaoIniciado,   // its file is missing or would not start
    };

    // The programs lie beside the running program, in its own folder
    // (QCoreApplication::applicationDirPath()): VELTRACOM_HOME moves the
    // run folder (config.ini, the logs), never the programs.
    explicit TProgramadores(IMensagens& mensagens);
    TProgramadores(IMensagens& mensagens, QString pastaProgramas);

    TResultado Rodar(TTipoProgramador tipo, const TDispositivoSelecionado& dispositivo, quint16 portaProgramador,
                     const TPermissoesProgramador& permissoes) const;

    // IProgramadores
    void RodarProgramador(TTipoProgramador tipo, const TDispositivoSelecionado& dispositivo, quint16 portaProgramador,
                          const TPermissoesProgramador& permissoes) override {
        Rodar(tipo, dispositivo, portaProgramador, permissoes);
    }

private:
    IMensagens& m_mensagens;
    QString m_pastaProgramas;
};

}  // namespace console
