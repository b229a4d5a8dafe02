#pragma once

namespace console {

// The purge of sent events (removing them from the shared database) as the
// data hub starts it; the purge goes on in steps of the main thread's timers.
class IExpurgoEventos {
public:
    virtual ~IExpurgoEventos() = default;
    virtual bool EmExecucao() const = 0;
    // Starts a purge; false when it could not start (nothing then runs).
    virtual bool Inicia() = 0;
};

}  // namespace console
