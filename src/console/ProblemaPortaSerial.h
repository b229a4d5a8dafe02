#pragma once

#include <QString>
#include <functional>

#include "data/TMonitoramento.h"
#include "platform/SerialPorts.h"

namespace console {

// Whether this user may read and write a device: empty when it may, else why
// not.
using AcessoDispositivo = std::function<QString(const QString& dispositivo)>;
QString AcessoDeLeituraEEscrita(const QString& dispositivo);

// Why the transmitter's serial port cannot be opened, found by the rule the
// transmitter follows (MONITORAMENTO's port, config.ini's map, the automatic
// choice) and checked as the user the console runs as, who is the user the
// transmitter runs as: "COM1 (/dev/ttyS0): Permission denied ...". Empty when
// the line is switched off or the device may be opened.
QString ProblemaPortaSerial(const dados::TMonitoramento& monitoramento, const platform::MapaDePortas& mapa,
                            const AcessoDispositivo& acesso = AcessoDeLeituraEEscrita);

}  // namespace console
