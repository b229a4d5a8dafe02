#pragma once

#include <sys/types.h>

#include <QString>
#include <optional>

namespace platform {

// The Firebird server process that holds a file open, as this user can see
// it in /proc: its pid, its root (FIREBIRD of its environment) and the port
// that root's firebird.conf gives it (0 when none is given).
struct ServidorComArquivo {
    pid_t pid = 0;
    QString raiz;
    quint16 porta = 0;

    // Among the running Firebird servers, the one with arquivo open; none
    // when no server this user may look into has it.
    static std::optional<ServidorComArquivo> Procura(const QString& arquivo);
    // "o servidor Firebird de <raiz> (porta P, processo N)", as people read it.
    QString Descricao() const;
};

}  // namespace platform
