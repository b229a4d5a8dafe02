/*
 * Works out a lock file path in the runtime folder and takes the lock through QLockFile without
 * waiting. The path comes from a lock name with the bus prefix, or from a program name and a hash
 * of its folder. Both ways end in the private constructor, and nothing is locked until tryLock.
 */
#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include "platform/MessageBus.h"
#include "platform/RuntimeFolder.h"

namespace platform {

QString SingleInstance::lockFilePathFor(const QString& lockName) {
    QString name = busPrefix() + lockName;
    // A slash would be read as a subfolder: "a/b" becomes "a_b".
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QDir(runtimeFolder()).filePath(QStringLiteral("%1.lock").arg(name));
}

SingleInstance SingleInstance::forProgram(const QString& programFolder, const QString& programName) {
    // Resolves symbolic links, so two routes to one folder share a lock; it is empty for a missing
    // folder, and the path as given is hashed instead.
    const QString folder = QFileInfo(programFolder).canonicalFilePath();
    const QByteArray key =
        QCryptographicHash::hash((folder.isEmpty() ? programFolder : folder).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return SingleInstance(
        Path{QDir(runtimeFolder()).filePath(QStringLiteral("%1-%2.lock").arg(programName, QString::fromLatin1(key)))});
}

SingleInstance::SingleInstance(const QString& lockName) : SingleInstance(Path{lockFilePathFor(lockName)}) {}

SingleInstance::SingleInstance(Path path) : m_path(std::move(path.value)), m_lock(m_path) {
    // A lock is stale only when its process is gone, never because of its age:
    // the programs run for months.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::tryLock() {
    if (m_lock.isLocked()) return true;
    QString erro;
    if (runtimeFolder(&erro).isEmpty()) {
        qWarning("Sem pasta para as travas do programa: %s", qPrintable(erro));
        return false;
    }
    return m_lock.tryLock(0);
}

}  // namespace platform
