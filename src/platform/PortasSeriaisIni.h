#pragma once

#include <QString>

#include "platform/IniFile.h"
#include "platform/SerialPorts.h"

namespace platform {

// config.ini may give the device of a COM port, one key a port, in its own
// section:
//
//   [PORTAS_SERIAIS]
//   COM1=/dev/pts/5
//
// A mapped COM number wins over the default /dev/ttyS(n-1).
inline const QString kSecaoPortasSeriais = QStringLiteral("PORTAS_SERIAIS");

// The mapping of COM1 to COM256; keys with an empty value are left out.
MapaDePortas leMapaDePortas(const IniFile& ini);

}  // namespace platform
