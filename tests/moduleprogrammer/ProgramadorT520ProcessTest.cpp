// The program's start as a process: one programmer at a time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/EnvironmentVariables.h"
#include "platform/MessageBus.h"
#include "platform/MessageWindow.h"
#include "platform/SingleInstance.h"
#include "platform/TestProcess.h"

using namespace platform;
using platformtest::TestProcess;
using platformtest::waitUntil;

namespace {

const QString kJanela = QStringLiteral("TfrmMainProgramadorT520");

// Each test gets its own bus and lock names and its own program folder.
class ProgramadorT520ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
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
    ASSERT_TRUE(waitUntil([] { return windowExists(kJanela); }));
    auto segundo = inicia();
    ASSERT_TRUE(segundo->finished());
    EXPECT_EQ(segundo->process().exitCode(), 0);
    EXPECT_EQ(primeiro->process().state(), QProcess::Running);
    EXPECT_TRUE(windowExists(kJanela));
}

TEST_F(ProgramadorT520ProcessTest, ASecondStartAsksTheWindowToComeToTheFront) {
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
        janelaVista = janelaVista || windowExists(kJanela);
        return programa->process().state() == QProcess::NotRunning;
    }));
    EXPECT_EQ(programa->process().exitCode(), 0);
    EXPECT_FALSE(janelaVista);
}

}  // namespace
