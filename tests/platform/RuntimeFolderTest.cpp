#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "platform/EnvironmentVariables.h"
#include "platform/RuntimeFolder.h"

using namespace platform;

namespace {

mode_t modo(const QString& pasta) {
    struct stat st {};
    return ::stat(pasta.toLocal8Bit().constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// The user's runtime folder is taken only when it is the user's own; the
// folder made in it (or in the fallback) admits nobody else.
TEST(RuntimeFolder, OwnRuntimeFolderOnlyAndNoAccessForOthers) {
    QTemporaryDir xdg;
    ASSERT_EQ(::chmod(xdg.path().toLocal8Bit().constData(), 0755), 0);
    const QByteArray antes = qgetenv(env::kXdgRuntimeDir.name);
    qputenv(env::kXdgRuntimeDir.name, xdg.path().toLocal8Bit());

    const QString propria = runtimeFolder();
    EXPECT_EQ(propria, xdg.filePath("veltracom"));
    EXPECT_EQ(modo(propria), 0700u);
    ASSERT_EQ(::chmod(propria.toLocal8Bit().constData(), 0777), 0);
    EXPECT_EQ(runtimeFolder(), propria);
    EXPECT_EQ(modo(propria), 0700u);  // made owner-only again

    if (geteuid() == 0) {
        ASSERT_EQ(::chown(xdg.path().toLocal8Bit().constData(), 65534, 65534), 0);  // nobody's
        const QString outra = runtimeFolder();
        EXPECT_FALSE(outra.isEmpty());
        EXPECT_FALSE(outra.startsWith(xdg.path())) << outra.toStdString();
        EXPECT_EQ(modo(outra), 0700u);
    }
    qputenv(env::kXdgRuntimeDir.name, antes);
}

}  // namespace
