// The program as a process: one programmer at a time; a quiet terminal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/EnvironmentVariables.h"
#include "platform/MessageBus.h"
#include "platform/MessageWindow.h"
#include "platform/SingleInstance.h"
#include "platform/TestProcess.h"
#include "support/ChildProcess.h"
#include "support/Wait.h"

using namespace platform;
using platformtest::TestProcess;
using platformtest::waitUntil;

namespace {

// The program's window is found under this name, so a listener opened here with the same name
// stands in for it.
const QString kJanela = QStringLiteral("TfrmMainProgramadorT520");

// Each test gets its own bus and lock names and its own program folder.
class ProgramadorT520ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The variables are set before a program starts because a child process copies the
        // environment at its start. The process id keeps parallel runs apart and the test name
        // keeps the tests of one run apart.
        qputenv(env::kBusPrefix.name,
                QStringLiteral("t520-%1-%2-").arg(QCoreApplication::applicationPid()).arg(info->name()).toUtf8());
        qputenv(env::kHome.name, m_pasta.path().toLocal8Bit());
    }
    void TearDown() override {
        qunsetenv(env::kBusPrefix.name);
        qunsetenv(env::kHome.name);
    }
    static std::unique_ptr<TestProcess> inicia() {
        return std::make_unique<TestProcess>(PROGRAMADOR_T520, QStringList{});
    }

    QTemporaryDir m_pasta;
};

TEST_F(ProgramadorT520ProcessTest, ASecondStartRaisesTheFirstAndEnds) {
    auto primeiro = inicia();
    // The second start waits for the first window, otherwise the two would race and either could
    // end up as the one that stays.
    ASSERT_TRUE(waitUntil([] { return windowExists(kJanela); }));
    auto segundo = inicia();
    ASSERT_TRUE(segundo->finished());
    EXPECT_EQ(segundo->process().exitCode(), 0);
    EXPECT_EQ(primeiro->process().state(), QProcess::Running);
    EXPECT_TRUE(windowExists(kJanela));
}

TEST_F(ProgramadorT520ProcessTest, ASecondStartAsksTheWindowToComeToTheFront) {
    // The test itself plays the first programmer: it holds the lock and listens under the window's
    // name. The started program must then end and call once, not repeatedly.
    SingleInstance instancia(kLockProgramadores);
    ASSERT_TRUE(instancia.tryLock());
    MessageWindow janela(kJanela);
    int chamadas = 0;
    janela.onTrazerParaFrente([&] { ++chamadas; });
    ASSERT_TRUE(janela.listen());
    auto programa = inicia();
    ASSERT_TRUE(programa->finished());
    EXPECT_EQ(chamadas, 1);
}

TEST_F(ProgramadorT520ProcessTest, WhileThePanelProgrammerRunsItEndsWithoutAWindow) {
    SingleInstance painel(kLockProgramadores);
    ASSERT_TRUE(painel.tryLock());
    auto programa = inicia();
    bool janelaVista = false;
    ASSERT_TRUE(waitUntil([&] {
        // The window is looked for at each pass of the wait, so one that shows briefly before the
        // program ends is noticed too.
        janelaVista = janelaVista || windowExists(kJanela);
        return programa->process().state() == QProcess::NotRunning;
    }));
    EXPECT_EQ(programa->process().exitCode(), 0);
    EXPECT_FALSE(janelaVista);
}

// Started by the console while the receiver is away, the program tries its
// programmer port every 100 ms: nothing of that reaches the terminal. It
// runs with a runtime folder of its own, as the scripts start it.
TEST_F(ProgramadorT520ProcessTest, WithoutTheReceiverTheTerminalStaysQuiet) {
    QTemporaryDir runtime(QDir::tempPath() + "/rt-XXXXXX");
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(env::kXdgRuntimeDir.name, runtime.path());
    // This replaces the prefix inherited from SetUp, which systemEnvironment has already copied.
    ambiente.insert(env::kBusPrefix.name, QStringLiteral("q%1-").arg(QCoreApplication::applicationPid()));
    QProcess programa;
    programa.setProcessEnvironment(ambiente);
    testsupport::endWithTest(programa);
    // Nothing is expected to listen on a free port, so the connection attempts keep failing.
    const QString porta = QString::number(testsupport::freePort());
    programa.start(PROGRAMADOR_T520, {"-IKRV356000000000005", "-PKRV" + porta, "-NKRVCliente", "-TKRV", "-VKRV1.0"});
    QByteArray terminal;
    // Here the good outcome is the wait running out: two seconds, room for about twenty attempts,
    // without a byte on standard error.
    EXPECT_FALSE(waitUntil(
        [&] {
            terminal += programa.readAllStandardError();
            return !terminal.isEmpty();
        },
        2000))
        << terminal.constData();
    // Silence proves nothing if the program has already ended, so it must still be running.
    EXPECT_EQ(programa.state(), QProcess::Running);
    programa.kill();
    // QProcess complains when it is destroyed with its program running, so the end is awaited.
    programa.waitForFinished(5000);
}

}  // namespace
