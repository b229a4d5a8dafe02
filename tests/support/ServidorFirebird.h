#pragma once

#include <sys/types.h>

#include <QProcess>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A Firebird server of the test's own: a root made as the scripts make one
// (SuperClassic unless Super is asked for, its own security database with
// SYSDBA's password "test", its own lock folder), listening on 127.0.0.1 at a
// free port. It can be stopped and started again while programs use it.
class ServidorFirebird {
public:
    enum class Modo { SuperClassic, Super };
    explicit ServidorFirebird(Modo modo = Modo::SuperClassic);
    ~ServidorFirebird();

    void inicia();  // returns once the port takes connections and the pid is written
    void para();    // returns once the server has ended
    // Kills the server (SIGKILL), as a crash would; its guard starts it again.
    void mata();
    quint16 porta() const { return m_porta; }
    QString raiz() const { return m_raiz.path(); }

    // A config.ini in pasta naming this server and the database folder
    // pastaDoBanco (which holds BD.FDB), with SYSDBA's password.
    void escreveConfig(const QString& pasta, const QString& pastaDoBanco) const;
    // A connection of the test through the server to that database.
    QSqlDatabase abre(const QString& arquivo, const QString& nomeConexao) const;

private:
    QString arquivoPid() const;
    pid_t pidDoServidor() const;

    QTemporaryDir m_raiz;
    quint16 m_porta;
    QProcessEnvironment m_ambiente;  // the root's, for fbguard
};

}  // namespace testsupport
