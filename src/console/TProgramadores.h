#pragma once

#include <QString>

#include "console/InicioProgramador.h"

namespace console {

// Starts the programmers beside the console for the device selected in its
// grid. A programmer that already runs (a window of the start's class is on
// the message bus, or for the outside new-protocol programmer a process of
// that program runs) is not started again; neither is a program whose file
// is missing. Nothing of this is reported to the operator.
class TProgramadores {
public:
    enum class TResultado {
        Iniciado,
        NadaAIniciar,  // the kind starts nothing
        EmExecucao,    // the programmer runs already
        NaoIniciado,   // its file is missing or would not start
    };

    // pastaProgramas: the folder of the running program, where the others are.
    explicit TProgramadores(QString pastaProgramas);

    TResultado RodarProgramador(TTipoProgramador tipo, const TDispositivoSelecionado& dispositivo,
                                quint16 portaProgramador, const TPermissoesProgramador& permissoes) const;

private:
    QString m_pastaProgramas;
};

}  // namespace console
