#pragma once

namespace console {

// The purge of sent events (moving them out of the shared database) as the
// data hub starts it; the purge runs on a thread of its own.
class IExpurgoEventos {
public:
    virtual ~IExpurgoEventos() = default;
    virtual bool EmExecucao() const = 0;
    // Starts a purge; false when it could not start (nothing then runs).
    virtual bool Inicia() = 0;
};

}  // namespace console
