#include "support/ChildProcess.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <csignal>
#include <mutex>

#include "support/TestEnvironment.h"

namespace testsupport {

namespace {

constexpr char kMarca[] = "VELTRACOM_TEST_RUN";

// The watcher reads the end of a pipe whose other end only this process
// holds (it is closed on exec): the end of the process, however it comes,
// closes it. It runs in a session of its own, its parent gone, so that
// nothing that ends the test's process tree ends it, and it is started
// before the mark is set, so it does not carry it.
void iniciaVigia(const QByteArray& marca) {
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) return;
    const QByteArray script = (sourceDir() + "/tests/support/end-with-test.sh").toLocal8Bit();
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::setsid();
        if (::fork() != 0) ::_exit(0);
        const int nulo = ::open("/dev/null", O_WRONLY);
        ::dup2(tubo[0], STDIN_FILENO);
        ::dup2(nulo, STDOUT_FILENO);
        ::dup2(nulo, STDERR_FILENO);
        ::close_range(3, ~0U, 0);
        ::execl("/bin/bash", "bash", script.constData(), marca.constData(), "-", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(tubo[0]);
    if (filho > 0) ::waitpid(filho, nullptr, 0);
}

}  // namespace

void endWhatTheTestStarted() {
    static std::once_flag umaVez;
    std::call_once(umaVez, [] {
        const QByteArray valor =
            QByteArray::number(::getpid()) + '-' + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
        iniciaVigia(QByteArray(kMarca) + '=' + valor);
        qputenv(kMarca, valor);
    });
}

void endWithTest(QProcess& process) {
    endWhatTheTestStarted();
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

}  // namespace testsupport
