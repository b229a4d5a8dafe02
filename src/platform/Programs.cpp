/*
 * Starts, finds and kills programs by name, keeping no pid file or other state. Starting turns the
 * name into a checked path inside a folder and runs that file detached. Finding and killing scan
 * /proc and compare the file name behind each process's exe link with the wanted name. Both ways
 * drop a trailing ".exe" first, so one spelling means the same program in each.
 */
#include "platform/Programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "platform/EnvironmentVariables.h"

namespace platform {

namespace {

// The executable file name of a running process; empty when it cannot be read
// (a process of another user, or one that ended meanwhile).
QString executavelDe(qint64 pid) {
    QString alvo = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    // Linux appends this suffix to the link once the executable's file is unlinked; left in place,
    // "X (deleted)" would not equal "X" and a running program would look stopped after an update.
    alvo.remove(QRegularExpression(QStringLiteral(" \\(deleted\\)$")));  // replaced while running
    return alvo.isEmpty() ? QString() : QFileInfo(alvo).fileName();
}

}  // namespace

QString pastaDoPrograma() {
    QString pasta = env::kHome.value();
    if (pasta.isEmpty()) pasta = QCoreApplication::applicationDirPath();
    if (!pasta.endsWith('/')) pasta += '/';
    return pasta;
}

QString nomeDoPrograma(const QString& nome) {
    return nome.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive) ? nome.chopped(4) : nome;
}

QString arquivoDoPrograma(const QString& pasta, const QString& nome) {
    const QString programa = nomeDoPrograma(nome);
    // Tested after the suffix is dropped, because dropping it can create a bad name: ".exe"
    // becomes empty and "...exe" becomes "..".
    if (programa.isEmpty() || programa.contains(QLatin1Char('/')) || programa == QStringLiteral(".") ||
        programa == QStringLiteral(".."))
        return {};
    return QDir(pasta).filePath(programa);
}

bool iniciaPrograma(const QString& pasta, const QString& nome, const QStringList& argumentos, QString* erro) {
    const QString arquivo = arquivoDoPrograma(pasta, nome);
    QString motivo;
    if (arquivo.isEmpty())
        motivo = QStringLiteral("Nome de programa inválido: %1").arg(nome);
    else if (!QFileInfo(arquivo).isExecutable())
        motivo = QStringLiteral("Programa não encontrado: %1").arg(arquivo);
    else if (!QProcess::startDetached(arquivo, argumentos, QFileInfo(arquivo).absolutePath()))
        motivo = QStringLiteral("Não foi possível iniciar %1").arg(arquivo);
    // Written on success too, so a reason left from an earlier call is replaced by an empty text.
    if (erro) *erro = motivo;
    return motivo.isEmpty();
}

QList<qint64> processosDoPrograma(const QString& nome) {
    const QString programa = nomeDoPrograma(nome);
    QList<qint64> pids;
    const QStringList entradas = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entrada : entradas) {
        bool numero = false;
        const qint64 pid = entrada.toLongLong(&numero);
        if (numero && executavelDe(pid) == programa) pids << pid;
    }
    // The folder listing is in text order, where "1000" comes before "999"; encerraPrograma needs
    // the lowest number first.
    std::sort(pids.begin(), pids.end());
    return pids;
}

bool programaEmExecucao(const QString& nome) { return !processosDoPrograma(nome).isEmpty(); }

bool encerraPrograma(const QString& nome) {
    for (const qint64 pid : processosDoPrograma(nome)) {
        // Ends at once, without destructors or exit handlers; a SIGKILL sent to itself would
        // report a signal to the parent instead of code 0.
        if (pid == QCoreApplication::applicationPid()) std::_Exit(0);
        // A refused or already ended process is passed over, and the loop stops at the first one
        // that takes the signal.
        if (::kill(pid_t(pid), SIGKILL) == 0) return true;
    }
    return false;
}

}  // namespace platform
