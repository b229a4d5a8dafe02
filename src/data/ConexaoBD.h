#pragma once

#include <QByteArray>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <memory>

#include "data/TConfigArquivoIniDAO.h"

namespace dados {

class TSessaoBD;

// Opens a Firebird database by the name Firebird gives it ("host/port:file" on
// a server, the bare file on the embedded engine) in character set ISO8859_1.
// Throws EErroBancoDados; the message never holds the password.
QSqlDatabase AbreBanco(const QString& nomeBanco, const TCredenciaisBD& credenciais, const QString& nomeConexao);

// Opens the shared database named by config.ini (the system's own Firebird
// server, or the embedded engine when the address is empty) with the
// database's character set, so every byte a device sends is stored as it came.
// Throws EErroBancoDados when it cannot be opened, with a message that names
// the server, port and file tried, the config.ini beside the program and what
// to do, or the key of config.ini whose value is not a port; the message never
// holds the password.
QSqlDatabase AbreBancoCompartilhado(const TConfigArquivoIni& config, const TCredenciaisBD& credenciais,
                                    const QString& nomeConexao);

// The same database through a connection of our own over the client library
// (TSessaoFirebird), with the same checks and the same message when it cannot
// be opened.
std::unique_ptr<TSessaoBD> AbreSessaoCompartilhada(const TConfigArquivoIni& config, const TCredenciaisBD& credenciais);

// Held while a connection is opened, either way: connections are opened one
// at a time in a process (attaching from two threads at once through the
// embedded engine has been seen to corrupt the heap); once open, each
// connection works on its own thread in parallel.
QMutex& AberturaDeConexoes();

// How long, in seconds, a transaction of this process waits for a row that
// another connection holds locked before its statement fails (and is retried
// like a deadlock): no program's event loop waits on another program's
// transaction. One second unless changed; Firebird counts whole seconds.
inline constexpr int EsperaPorTravaPadraoSegundos = 1;
void DefineEsperaPorTrava(int segundos);
int EsperaPorTrava();

// The parameters every transaction of this process starts with (Firebird's
// transaction parameter block): it writes, sees the database as it was when
// it started (concurrency), and waits for a row another connection holds
// locked at most EsperaPorTrava() seconds.
QByteArray ParametrosDeTransacao();

}  // namespace dados
