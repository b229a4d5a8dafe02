// The program's start as a process, offscreen, on a folder and bus of its own.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "PastaKRV2.h"
#include "TestProcess.h"
#include "platform/EnvironmentVariables.h"
#include "platform/MessageBus.h"
#include "platform/MessageWindow.h"
#include "platform/SingleInstance.h"

using namespace platform;
using platformtest::TestProcess;
using platformtest::waitUntil;

namespace {

// The name under which the main window is found on the message bus; one test also listens under it
// in place of the program.
const QString kJanela = QStringLiteral("TfrmMainProgramadorZen20");

// Each test starts the real executable, which inherits this process's environment. The folder, the
// bus prefix and the display platform must therefore be set before inicia is called.
class ProgramadorZen20ProcessTest : public ::testing::Test {
protected:
    // The process id and the test name go into the bus prefix, so tests running at the same time
    // do not see each other's windows. The pasta member is constructed before SetUp runs, so the
    // program folder is already in the environment.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        qputenv(env::kBusPrefix.name,
                QStringLiteral("zen20-%1-%2-").arg(QCoreApplication::applicationPid()).arg(info->name()).toUtf8());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv(env::kDialogosPadrao.name, "1");
    }
    void TearDown() override {
        qunsetenv(env::kBusPrefix.name);
        qunsetenv(env::kDialogosPadrao.name);
    }
    static std::unique_ptr<TestProcess> inicia(const QStringList& argumentos = {}) {
        return std::make_unique<TestProcess>(PROGRAMADOR_ZEN20, argumentos);
    }

    PastaKRV2 pasta{true};  // an old database: the start upgrades it
};

TEST_F(ProgramadorZen20ProcessTest, ASecondStartRaisesTheFirstAndEnds) {
    auto primeiro = inicia();
    // The second start must wait for the first window; otherwise the two would race and either
    // could become the first.
    ASSERT_TRUE(waitUntil([] { return windowExists(kJanela); }, 60000));
    auto segundo = inicia();
    ASSERT_TRUE(segundo->finished(30000));
    EXPECT_EQ(segundo->process().exitCode(), 0);
    EXPECT_EQ(primeiro->process().state(), QProcess::Running);
    EXPECT_TRUE(windowExists(kJanela));
    EXPECT_EQ(pasta.valor("select count(*) from MODEMS").toInt(), 4) << "the first start upgraded the database";
}

TEST_F(ProgramadorZen20ProcessTest, ASecondStartAsksTheWindowToComeToTheFront) {
    // The test plays the running program: it holds the lock and listens under the main window's
    // name before the start, so that the request to come forward can be counted.
    SingleInstance instancia(kLockProgramadores);
    ASSERT_TRUE(instancia.tryLock());
    MessageWindow janela(kJanela);
    int chamadas = 0;
    janela.onTrazerParaFrente([&] { ++chamadas; });
    ASSERT_TRUE(janela.listen());
    auto programa = inicia();
    ASSERT_TRUE(programa->finished(30000));
    EXPECT_EQ(chamadas, 1);
}

TEST_F(ProgramadorZen20ProcessTest, WhileTheModuleProgrammerRunsItEndsWithoutAWindow) {
    // Here the lock is held but no window listens, so the program finds nobody to raise and must
    // still end with 0.
    SingleInstance modulo(kLockProgramadores);
    ASSERT_TRUE(modulo.tryLock());
    auto programa = inicia();
    bool janelaVista = false;
    // The flag keeps any sighting made during the polling. One check after the end would miss a
    // window that had opened and closed again.
    ASSERT_TRUE(waitUntil(
        [&] {
            janelaVista = janelaVista || windowExists(kJanela);
            return programa->process().state() == QProcess::NotRunning;
        },
        30000));
    EXPECT_EQ(programa->process().exitCode(), 0);
    EXPECT_FALSE(janelaVista);
}

TEST_F(ProgramadorZen20ProcessTest, DirectWorkForAProductWithoutAWindowEnds) {
    // NADA names no product with an editor window; the program must finish by itself and not wait
    // without a window.
    auto programa = inicia({"-IKRV356000000000005", "-PKRV2034", "-TKRVNADA"});
    ASSERT_TRUE(programa->finished(60000));
    EXPECT_EQ(programa->process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa->process().exitCode(), 0);
}

// Asked to end by the system (SIGTERM, as the console and the scripts ask)
// with the device's editor open, it leaves as by its exit path, with 0.
TEST_F(ProgramadorZen20ProcessTest, SigtermWithTheEditorOpenEndsWithZero) {
    auto programa = inicia({"-IKRV356000000000005", "-PKRV1", "-TKRVZENTRA32ZOLT"});
    // Waiting for the editor makes sure that the signal arrives while it is open, not during the
    // start.
    ASSERT_TRUE(waitUntil([] { return windowExists("TfrmCadZentra32"); }, 60000));
    programa->process().terminate();
    ASSERT_TRUE(programa->finished(30000));
    // A process killed by an unhandled SIGTERM would be reported as CrashExit, so NormalExit shows
    // that the program left by itself.
    EXPECT_EQ(programa->process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa->process().exitCode(), 0);
}

TEST_F(ProgramadorZen20ProcessTest, AMissingDatabaseEndsWithAnError) {
    // Removed before the start, so the program meets the missing file when it opens the database.
    QFile::remove(pasta.banco());
    auto programa = inicia();
    ASSERT_TRUE(programa->finished(30000));
    EXPECT_EQ(programa->process().exitCode(), 1);
}

}  // namespace
