#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace enlace {

// The relay switches of the command line: the second argument "-PKRV"
// followed by up to eight characters ("FONE": telephone mode, the port stays;
// a number: the port), the third "-HKRV" followed by the host.
struct TArgumentosRelay {
    std::optional<quint16> porta;  // none: CONFIG.PORTA_VELTRA_COM
    std::optional<bool> modoFone;  // none: as it was
    std::optional<QString> host;   // none: the socket's address stays
};

// A port text that is not a number 1..65535 leaves the port to the CONFIG row.
TArgumentosRelay LeArgumentosRelay(const QStringList& argumentos);

}  // namespace enlace
