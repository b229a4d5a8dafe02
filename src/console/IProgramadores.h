#pragma once

#include "console/InicioProgramador.h"

namespace console {

// Starts a programmer for the device selected in the console's grid.
class IProgramadores {
public:
    virtual ~IProgramadores() = default;

    virtual void RodarProgramador(TTipoProgramador tipo, const TDispositivoSelecionado& dispositivo,
                                  quint16 portaProgramador, const TPermissoesProgramador& permissoes) = 0;
};

}  // namespace console
