/*
 * Checks that a named lock admits one holder at a time, within one process and between processes,
 * and that a refused second start brings the first program's window to the front. The fixture puts
 * a bus prefix in the environment before anything starts; the helper processes inherit it, so they
 * meet each other but not other tests. The helper reports by printed lines, and by exit code 10
 * when the lock is taken.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>

#include "TestProcess.h"
#include "platform/EnvironmentVariables.h"
#include "platform/MessageBus.h"
#include "platform/SingleInstance.h"

using namespace platform;
using platformtest::TestProcess;

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id plus test name keeps parallel runs and successive tests apart, for lock files
        // as well as for bus names.
        qputenv(env::kBusPrefix.name,
                QStringLiteral("test%1-%2-").arg(QCoreApplication::applicationPid()).arg(info->name()).toUtf8());
    }
    void TearDown() override { qunsetenv(env::kBusPrefix.name); }

    static std::unique_ptr<TestProcess> startProgram(const QString& lock, const QString& windowClass) {
        return std::make_unique<TestProcess>(PLATFORM_TEST_HELPER, QStringList{"program", lock, windowClass});
    }
};

TEST_F(SingleInstanceTest, OnlyOneHolderAtATime) {
    auto first = std::make_unique<SingleInstance>(kLockConsole);
    EXPECT_TRUE(first->tryLock());
    EXPECT_TRUE(first->tryLock());  // holding it already
    SingleInstance second(kLockConsole);
    EXPECT_FALSE(second.tryLock());
    // Another lock name is independent of the one held; this temporary is gone at the end of the
    // statement.
    EXPECT_TRUE(SingleInstance(QStringLiteral("other.lock")).tryLock());
    EXPECT_TRUE(second.lockFilePath().contains(env::kBusPrefix.value()));
    // Destroying the holder is what frees the lock; the second object then succeeds without being
    // recreated.
    first.reset();
    EXPECT_TRUE(second.tryLock());
}

TEST_F(SingleInstanceTest, SecondStartOfAProgramBringsTheFirstToTheFront) {
    auto first = startProgram(kLockProgramadores, "TfrmMainProgramadorT520");
    // Without this wait the two processes would race, and the second might take the lock.
    ASSERT_TRUE(first->printed("ready"));
    auto second = startProgram(kLockProgramadores, "TfrmMainProgramadorT520");
    ASSERT_TRUE(second->finished());
    EXPECT_EQ(second->process().exitCode(), 10);
    EXPECT_TRUE(second->printed("second front=1"));
    EXPECT_TRUE(first->printed("front"));
}

TEST_F(SingleInstanceTest, TheTwoProgrammersExcludeEachOther) {
    // Both programs use the same lock name but different window classes, so the second is refused
    // and yet finds no window to raise.
    auto zen = startProgram(kLockProgramadores, "TfrmMainProgramadorZen20");
    ASSERT_TRUE(zen->printed("ready"));
    auto t520 = startProgram(kLockProgramadores, "TfrmMainProgramadorT520");
    ASSERT_TRUE(t520->finished());
    EXPECT_EQ(t520->process().exitCode(), 10);
    EXPECT_TRUE(t520->printed("second front=0"));  // no window of its own class to bring up
    EXPECT_FALSE(windowExists("TfrmMainProgramadorT520"));
    EXPECT_FALSE(zen->printedNow("front"));
}

// Another user of the machine runs the program first, or takes its lock and
// its window's bus name on purpose: this user's program starts all the same.
TEST_F(SingleInstanceTest, AnotherUserCannotKeepAProgramFromStarting) {
    if (geteuid() != 0) GTEST_SKIP() << "runs a program as another user, which takes root";
    // The other user's program gets the same prefix, lock name and window class, so only the user
    // differs. It is still running when the second one has to reach ready.
    TestProcess outro("setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups", PLATFORM_TEST_HELPER,
                                  "program", kLockProgramadores, "TfrmMainProgramadorT520"});
    ASSERT_TRUE(outro.printed("ready"));
    auto proprio = startProgram(kLockProgramadores, "TfrmMainProgramadorT520");
    EXPECT_TRUE(proprio->printed("ready"));
    EXPECT_TRUE(windowExists("TfrmMainProgramadorT520"));
}

TEST_F(SingleInstanceTest, LockOfAKilledProcessDoesNotBlock) {
    auto holder = std::make_unique<TestProcess>(PLATFORM_TEST_HELPER, QStringList{"lock", kLockConsole});
    ASSERT_TRUE(holder->printed("locked"));
    SingleInstance instance(kLockConsole);
    EXPECT_FALSE(instance.tryLock());

    holder->process().kill();  // dies without removing its lock file
    ASSERT_TRUE(holder->finished());
    // The file is still there, so its mere existence must not count as a held lock; the holder has
    // to be alive.
    EXPECT_TRUE(QFile::exists(instance.lockFilePath()));
    EXPECT_TRUE(instance.tryLock());
}

}  // namespace
