#pragma once

#include <QString>

#include "console/IProgramadores.h"

namespace console {

// Starts the programmers beside the console for the device selected in its
// grid. A programmer that already runs (a window of the start's class is on
// the message bus, or for the outside new-protocol programmer a process of
// that program runs) is not started again; neither is a program whose file
// is missing. Nothing of this is reported to the operator.
class TProgramadores : public IProgramadores {
public:
    enum class TResultado {
        Iniciado,
        NadaAIniciar,  // the kind starts nothing
        EmExecucao,    // the programmer runs already
        NaoIniciado,   // its file is missing or would not start
    };

    // pastaProgramas: the folder of the running program, where the others are.
    explicit TProgramadores(QString pastaProgramas);

    TResultado Rodar(TTipoProgramador tipo, const TDispositivoSelecionado& dispositivo, quint16 portaProgramador,
                     const TPermissoesProgramador& permissoes) const;

    // IProgramadores
    void RodarProgramador(TTipoProgramador tipo, const TDispositivoSelecionado& dispositivo, quint16 portaProgramador,
                          const TPermissoesProgramador& permissoes) override {
        Rodar(tipo, dispositivo, portaProgramador, permissoes);
    }

private:
    QString m_pastaProgramas;
};

}  // namespace console
