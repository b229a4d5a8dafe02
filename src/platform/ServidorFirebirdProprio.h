#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>

#include "platform/IServidorFirebird.h"

namespace platform {

// The system's own Firebird server as scripts/start-system runs it: a root
// folder (the FIREBIRD of the server) whose guard takes its lock and its
// server from the root (FIREBIRD_BOOT_BUILD), the guard's pid in guard.pid
// (written here or by the script) and the server's in server.pid (written by
// the guard). Only the processes recorded there are ever signalled.
class ServidorFirebirdProprio : public IServidorFirebird {
public:
    // raiz empty (no FIREBIRD) or host empty (the embedded engine): nothing
    // of ours to restart.
    ServidorFirebirdProprio(QString raiz, QString host, quint16 porta);

    // The root holds the server the guard starts (bin/firebird).
    bool Proprio() const override;
    // The guard or the server of the root is alive, or the port answers.
    bool Rodando() const override;
    // The guard first (it would start a killed server again), then the server.
    void Parar() override;
    void Iniciar() override;

private:
    std::optional<pid_t> guarda() const;
    std::optional<pid_t> servidor() const;
    bool portaAtende() const;
    QString arquivoGuarda() const { return m_raiz + "/guard.pid"; }
    QString arquivoServidor() const { return m_raiz + "/server.pid"; }

    QString m_raiz;
    QString m_host;
    quint16 m_porta;
};

}  // namespace platform
