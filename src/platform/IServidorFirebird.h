#pragma once

#include <QString>

namespace platform {

// The system's own Firebird server as its restart sees it.
class IServidorFirebird {
public:
    virtual ~IServidorFirebird() = default;
    // False with the embedded engine or when no server of the system's root
    // is set up: there is nothing to restart.
    virtual bool Proprio() const = 0;
    virtual bool Rodando() const = 0;
    // Send the command and return at once: empty when it went out, else why
    // it could not (in words an operator reads).
    virtual QString Parar() = 0;
    virtual QString Iniciar() = 0;
};

}  // namespace platform
