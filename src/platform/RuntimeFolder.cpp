/*
 * Picks a private folder by trying candidates in order of preference and returning the first that
 * can be made, or already is, a directory owned by the effective user with mode 0700. Refusals are
 * gathered along the way and reported only if every candidate fails.
 */
#include "platform/RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QStringList>
#include <cerrno>
#include <cstring>

#include "platform/EnvironmentVariables.h"

namespace platform {

namespace {

bool folderOfThisUser(const QString& path) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link is refused here even when it points to a
    // folder of this user.
    return !path.isEmpty() && QDir::isAbsolutePath(path) && ::lstat(path.toLocal8Bit().constData(), &st) == 0 &&
           S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// Makes `path` a folder of this user's that nobody else may enter; the
// reason when it cannot be (it exists as something else, or belongs to
// another user).
QString makeOwnerOnly(const QString& path) {
    const QByteArray local = path.toLocal8Bit();
    // An existing entry is not an error yet; the ownership check below decides whether it can be
    // used.
    if (::mkdir(local.constData(), 0700) != 0 && errno != EEXIST) return QString::fromLocal8Bit(strerror(errno));
    if (!folderOfThisUser(path)) return QStringLiteral("a pasta não é deste usuário");
    // Narrows a folder that existed with wider access. It comes after the ownership check because
    // chmod follows links.
    if (::chmod(local.constData(), 0700) != 0) return QString::fromLocal8Bit(strerror(errno));
    return {};
}

}  // namespace

QString runtimeFolder(QString* erro) {
    QStringList candidates;
    if (const QString xdg = env::kXdgRuntimeDir.value(); folderOfThisUser(xdg))
        candidates << xdg + QStringLiteral("/veltracom");
    if (const QString home = QDir::homePath(); folderOfThisUser(home))
        candidates << home + QStringLiteral("/.veltracom");
    // The temporary folder is shared, so its owner is not tested; only the folder inside it must
    // belong to this user, and the uid keeps users' names apart.
    candidates << QDir(QDir::tempPath()).filePath(QStringLiteral("veltracom-%1").arg(::geteuid()));
    QStringList refused;
    for (const QString& candidate : candidates) {
        const QString why = makeOwnerOnly(candidate);
        if (why.isEmpty()) return candidate;
        refused << QStringLiteral("%1: %2").arg(candidate, why);
    }
    if (erro) *erro = refused.join(QStringLiteral("; "));
    return {};
}

}  // namespace platform
