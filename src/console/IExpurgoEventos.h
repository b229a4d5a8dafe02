#pragma once

namespace console {

// The purge of sent events (removing them from the shared database) as the
// data hub starts it; the purge goes on away from the window's thread.
class IExpurgoEventos {
public:
    virtual ~IExpurgoEventos() = default;
    virtual bool EmExecucao() const = 0;
    // Starts a purge; false when it could not start (nothing then runs).
    virtual bool Inicia() = 0;
    // Stops a purge under way after its current step and waits for it (the
    // maintenance and the program's end: no connection of it stays).
    virtual void Para() = 0;
};

}  // namespace console
