#pragma once

#include <QtGlobal>

#include "data/TConfigArquivoIni.h"
#include "data/TConfiguracoes.h"

namespace dados {

// The receiver's programmer port, by the one rule that the receiver (which
// listens on it) and the console (which hands it to the programmers) share:
// config.ini's PORTA_PROGRAMADOR when it names a port, else the device port
// (CONFIGURACAO.PORTA) + 1.
struct TPortaProgramador {
    quint16 porta = 0;
    // PORTA_PROGRAMADOR holds something that is no port (not a number, 0 or
    // above 65535); porta is then the device port + 1.
    bool iniInvalido = false;
};

TPortaProgramador PortaProgramador(const TConfigArquivoIni& ini, const TConfiguracoes& config);

}  // namespace dados
