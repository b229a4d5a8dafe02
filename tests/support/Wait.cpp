#include "support/Wait.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QTcpServer>

namespace testsupport {

namespace {
constexpr int kFirstPort = 20000;
constexpr int kPairs = 6000;  // ports 20000-31999, below the ephemeral range

bool bindable(quint16 port) {
    QTcpServer server;
    return server.listen(QHostAddress::AnyIPv4, port);
}

// Holds a lock named after the port for the rest of this process.
bool reserve(quint16 port) {
    const QString folder = QDir::tempPath() + "/veltracom-test-ports";
    QDir().mkpath(folder);
    const QByteArray path = (folder + "/" + QString::number(port)).toLocal8Bit();
    const int fd = ::open(path.constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;  // the descriptor stays open on purpose
    ::close(fd);
    return false;
}
}  // namespace

quint16 freePort() {
    static int next = (::getpid() * 7) % kPairs;
    for (int tries = 0; tries < kPairs; ++tries) {
        const auto port = static_cast<quint16>(kFirstPort + 2 * (next++ % kPairs));
        if (reserve(port) && bindable(port) && bindable(port + 1)) return port;
    }
    return 0;
}

}  // namespace testsupport
