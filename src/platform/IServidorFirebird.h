#pragma once

namespace platform {

// The system's own Firebird server as its restart sees it.
class IServidorFirebird {
public:
    virtual ~IServidorFirebird() = default;
    // False with the embedded engine or when no server of the system's root
    // is set up: there is nothing to restart.
    virtual bool Proprio() const = 0;
    virtual bool Rodando() const = 0;
    // Send the command and return at once.
    virtual void Parar() = 0;
    virtual void Iniciar() = 0;
};

}  // namespace platform
