#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// The folder where a program keeps its files (config.ini, the logs, Prog.INI),
// with its trailing slash: VELTRACOM_HOME when set (tests, scripts/run), else
// the running program's own folder.
QString pastaDoPrograma();

// The programs of the suite run beside each other in one folder (the caller
// passes the running program's own folder, QCoreApplication::applicationDirPath();
// VELTRACOM_HOME moves only config.ini and the logs, and the programs started
// inherit it, so they find the same ones). Executables have no ".exe": a
// name given as "X.exe" means the program "X".
QString nomeDoPrograma(const QString& nome);

// The program file of name in folder; empty when the name is not a plain file
// name (a folder part or "." / "..").
QString arquivoDoPrograma(const QString& pasta, const QString& nome);

// Starts the program detached, in its folder, with the arguments; false (and
// erro) when the file is missing or the start fails.
bool iniciaPrograma(const QString& pasta, const QString& nome, const QStringList& argumentos = {},
                    QString* erro = nullptr);

// Processes whose executable file name is exactly the program's name (case
// included), in increasing process id.
QList<qint64> processosDoPrograma(const QString& nome);
bool programaEmExecucao(const QString& nome);

// Ends the first process (lowest id) of that exact name at once; when that is
// this process, it ends with exit code 0. False when none could be ended.
bool encerraPrograma(const QString& nome);

}  // namespace platform
