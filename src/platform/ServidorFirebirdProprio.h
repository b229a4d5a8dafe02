#pragma once

#include <sys/types.h>

#include <QString>
#include <optional>

#include "platform/IServidorFirebird.h"

namespace platform {

// The system's own Firebird server as scripts/start-system runs it: a root
// folder (the FIREBIRD of the server) whose guard takes its lock and its
// server from the root (FIREBIRD_BOOT_BUILD), the guard's pid in guard.pid
// (written here or by the script) and the server's in server.pid (written by
// the guard). Only the processes recorded there are ever signalled. The files
// of the root belong to the user the system runs as; one it may not read or
// write is named as the cause of a command that could not go out.
class ServidorFirebirdProprio : public IServidorFirebird {
public:
    // raiz empty (no FIREBIRD) or host empty (the embedded engine): nothing
    // of ours to restart.
    ServidorFirebirdProprio(QString raiz, QString host, quint16 porta);

    // The root holds the server the guard starts (bin/firebird).
    bool Proprio() const override;
    // The guard or the server of the root is alive, or the port answers.
    bool Rodando() const override;
    // The guard first (it would start a killed server again), then the server;
    // nothing but a port another program answers on.
    QString Parar() override;
    QString Iniciar() override;

private:
    std::optional<pid_t> guarda() const;
    std::optional<pid_t> servidor() const;
    bool portaAtende() const;
    QString arquivoGuarda() const { return m_raiz + "/guard.pid"; }
    QString arquivoSaida() const { return m_raiz + "/fbguard.out"; }
    QString arquivoServidor() const { return m_raiz + "/server.pid"; }

    QString m_raiz;
    QString m_host;
    quint16 m_porta;
};

}  // namespace platform
