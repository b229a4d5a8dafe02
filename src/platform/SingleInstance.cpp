#include "platform/SingleInstance.h"

#include <QDir>

#include "platform/MessageBus.h"

namespace platform {

QString SingleInstance::lockFilePathFor(const QString& lockName) {
    QString name = busPrefix() + lockName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QDir(QDir::tempPath()).filePath(QStringLiteral("veltracom-%1.lock").arg(name));
}

SingleInstance::SingleInstance(const QString& lockName) : m_path(lockFilePathFor(lockName)), m_lock(m_path) {
    // A lock is stale only when its process is gone, never because of its age:
    // the programs run for months.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::tryLock() { return m_lock.isLocked() || m_lock.tryLock(0); }

}  // namespace platform
