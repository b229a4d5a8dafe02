/*
 * Finds which Firebird server process has a given file open, using only what /proc shows. Procura
 * resolves the file's path, then tests each process for the server's executable and for an open
 * descriptor on that file. The first match is completed with its root from the environment and
 * then its port from the configuration under that root, in that order because the second needs the
 * first.
 */
#include "platform/ServidorComArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {

namespace {

const QString kServidor = "/usr/sbin/firebird";

bool temAberto(const QString& processo, const QString& arquivo) {
    // The descriptor folder of a process this user may not inspect lists nothing, which counts as
    // not having the file open.
    const QDir fds(processo + "/fd");
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)) == arquivo) return true;
    return false;
}

QString raizDe(const QString& processo) {
    QFile ambiente(processo + "/environ");
    if (!ambiente.open(QIODevice::ReadOnly)) return {};
    // Entries in environ are separated by NUL bytes; the 9 skipped below is the length of
    // "FIREBIRD=".
    for (const QByteArray& entrada : ambiente.readAll().split('\0'))
        if (entrada.startsWith("FIREBIRD=")) return QString::fromLocal8Bit(entrada.mid(9));
    return {};
}

quint16 portaDe(const QString& raiz) {
    QFile conf(raiz + "/firebird.conf");
    if (raiz.isEmpty() || !conf.open(QIODevice::ReadOnly)) return 0;
    // Only blanks may precede the key, so a line commented out with # does not count. Without a
    // match the capture is empty and converts to 0.
    static const QRegularExpression linha(R"(^\s*RemoteServicePort\s*=\s*(\d+)\s*$)",
                                          QRegularExpression::MultilineOption);
    return quint16(linha.match(QString::fromLocal8Bit(conf.readAll())).captured(1).toUInt());
}

}  // namespace

std::optional<ServidorComArquivo> ServidorComArquivo::Procura(const QString& arquivo) {
    // Descriptor links show resolved paths, so the file's own links must be resolved before
    // comparing. A file that does not exist gives an empty path and ends the search.
    const QString alvo = QFileInfo(arquivo).canonicalFilePath();
    if (alvo.isEmpty()) return std::nullopt;
    const QDir proc("/proc");
    for (const QString& nome : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numero = false;
        const pid_t pid = nome.toInt(&numero);
        const QString processo = proc.filePath(nome);
        // The cheap tests come first, so descriptors are walked only for processes running the
        // server's executable.
        if (!numero || QFile::symLinkTarget(processo + "/exe") != kServidor || !temAberto(processo, alvo)) continue;
        ServidorComArquivo servidor{pid, raizDe(processo), 0};
        servidor.porta = portaDe(servidor.raiz);
        return servidor;
    }
    return std::nullopt;
}

// Unknown parts are left out: without root and port, process 812 reads "o servidor Firebird
// (processo 812)".
QString ServidorComArquivo::Descricao() const {
    QString texto = raiz.isEmpty() ? QString("o servidor Firebird") : QString("o servidor Firebird de %1").arg(raiz);
    if (porta) return texto + QString(" (porta %1, processo %2)").arg(porta).arg(pid);
    return texto + QString(" (processo %1)").arg(pid);
}

}  // namespace platform
