#pragma once

#include <QString>

namespace console {

// The logged-in user's access: the console's access string, the two
// permission strings handed to the outside programmer, and whether the user
// is the master user.
struct TEstadoLogin {
    QString acesso;
    QString permissaoProgramador;
    QString permissaoMonitorar;
    bool mestre = false;
};

}  // namespace console
