#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "TestProcess.h"
#include "platform/OpenSerialPort.h"
#include "support/PseudoTerminal.h"

using platformtest::TestProcess;

namespace {

// A program killed (SIGKILL) while it holds a pseudo-terminal as its serial
// port, whose other end stays open, leaves the line to the next program, also
// when that one does not run as root (root may open a line in exclusive mode).
TEST(OpenSerialPort, PortOfAKilledProgramOpensAgainForItsUser) {
    if (geteuid() != 0) GTEST_SKIP() << "runs the programs as another user, which takes root";
    testsupport::PseudoTerminal linha;
    ASSERT_EQ(chmod(linha.dispositivo().toLocal8Bit().constData(), 0666), 0);
    // Reached through a path of its own, so that the lock file Qt names after
    // the path is this test's own, not one that a program of another user left
    // for the same /dev/pts/N.
    QTemporaryDir pasta;
    ASSERT_EQ(chmod(pasta.path().toLocal8Bit().constData(), 0755), 0);
    const QString porta = pasta.filePath("com");
    ASSERT_TRUE(QFile::link(linha.dispositivo(), porta));
    const QStringList comoNobody{"--reuid=nobody",     "--regid=nogroup", "--clear-groups",
                                 PLATFORM_TEST_HELPER, "serial",          porta};

    auto primeiro = std::make_unique<TestProcess>("setpriv", comoNobody);
    ASSERT_TRUE(primeiro->printed("opened"));
    primeiro->process().kill();
    ASSERT_TRUE(primeiro->finished());

    TestProcess segundo("setpriv", comoNobody);
    EXPECT_TRUE(segundo.printed("opened"));
}

}  // namespace
