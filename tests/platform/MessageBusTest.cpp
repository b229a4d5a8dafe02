/*
 * Sends and posts numbered messages to windows found by class name, in other processes and in this
 * one, and checks the status and result that come back. The other side is a helper process that
 * opens a window and prints a line for what it handles; the tests wait for those lines to know how
 * far it has got. The bus prefix in the environment keeps the names of each test apart, so it is
 * set before a window opens or a helper starts. The command-line tool is run as a process too and
 * judged by its exit code and output.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "TestProcess.h"
#include "platform/EnvironmentVariables.h"
#include "platform/MessageBus.h"
#include "platform/MessageWindow.h"

using namespace platform;
using platformtest::TestProcess;
using platformtest::waitUntil;

namespace {

// These numbers are shared with the helper program: kSoma answers the sum of both parameters,
// kBloqueia waits for a "go" line, and kAutoEnvio sends a message to the helper's own window.
constexpr quint32 kSoma = 100;
constexpr quint32 kBloqueia = 300;
constexpr quint32 kAutoEnvio = 400;

// Every test gets bus names of its own, so tests run side by side.
class MessageBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process number separates test runs and the test's name separates tests within one
        // run. Helpers started later inherit the variable and so find the same windows.
        qputenv(env::kBusPrefix.name,
                QStringLiteral("test%1-%2-").arg(QCoreApplication::applicationPid()).arg(info->name()).toUtf8());
    }
    void TearDown() override { qunsetenv(env::kBusPrefix.name); }

    static std::unique_ptr<TestProcess> startWindow(const QString& windowClass) {
        auto helper = std::make_unique<TestProcess>(PLATFORM_TEST_HELPER, QStringList{"window", windowClass});
        // Waits until the window is listening; a message sent earlier could find no window.
        EXPECT_TRUE(helper->printed("ready"));
        return helper;
    }

    // Runs veltracom-msg; returns its exit code and stdout.
    static std::pair<int, QByteArray> runTool(const QStringList& args, const QString& runAs = {}) {
        QProcess tool;
        // With runAs, setpriv changes the user and group and drops the extra groups before it runs
        // the tool, which takes root.
        if (runAs.isEmpty())
            tool.start(VELTRACOM_MSG, args);
        else
            tool.start("setpriv",
                       QStringList{"--reuid=" + runAs, "--regid=" + runAs, "--clear-groups", VELTRACOM_MSG} + args);
        waitUntil([&] { return tool.state() == QProcess::NotRunning; });
        return {tool.exitCode(), tool.readAllStandardOutput().trimmed()};
    }
};

TEST(MessageBusWire, RequestsRoundTripAndWaitUntilWhole) {
    // The negative value and the one beyond 32 bits would come back changed if a field lost its
    // sign or its upper half.
    const wire::Request request{wire::kPost, 0x193F, -5, 1LL << 40};
    QByteArray bytes = wire::encode(request);
    ASSERT_EQ(bytes.size(), wire::kRequestSize);
    // One byte short of a whole request: nothing may be taken yet.
    QByteArray partial = bytes.left(wire::kRequestSize - 1);
    EXPECT_FALSE(wire::takeRequest(partial));
    bytes += "rest";
    const auto taken = wire::takeRequest(bytes);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->kind, wire::kPost);
    EXPECT_EQ(taken->msg, 0x193Fu);
    EXPECT_EQ(taken->wParam, -5);
    EXPECT_EQ(taken->lParam, 1LL << 40);
    // Only the request is removed from the front; bytes that follow it stay for the next one.
    EXPECT_EQ(bytes, "rest");
    EXPECT_EQ(wire::encodeResult(1).size(), wire::kResultSize);
}

TEST_F(MessageBusTest, SentMessageIsHandledByTheOtherProgramBeforeSendReturns) {
    auto window = startWindow("TfrmMainRx");
    EXPECT_TRUE(windowExists("TfrmMainRx"));

    const SendResult result = sendMessage("TfrmMainRx", kSoma, 2, 3);
    EXPECT_EQ(result.status, SendStatus::Handled);
    EXPECT_EQ(result.result, 5);
    EXPECT_TRUE(window->printed("handled 100 2 3"));

    // The other program sends to its own window from inside a handler.
    const SendResult nested = sendMessage("TfrmMainRx", kAutoEnvio, 0, 0, 5000);
    // The helper's event loop is held up by the handler at this point, so a nested send that
    // waited for that loop would end in a timeout.
    EXPECT_EQ(nested.status, SendStatus::Handled);
    EXPECT_EQ(nested.result, 3);
}

TEST_F(MessageBusTest, PostDoesNotWaitAndABusyWindowTimesOut) {
    auto window = startWindow("TFrmMainTx");

    EXPECT_EQ(postMessage("TFrmMainTx", kBloqueia), PostStatus::Posted);
    ASSERT_TRUE(window->printed("blocking"));  // the handler runs, and waits, after post returned

    // The 300 here is the time limit, not the message number. The window is still inside the
    // blocking handler, so the limit runs out.
    const SendResult busy = sendMessage("TFrmMainTx", kSoma, 1, 1, 300);
    EXPECT_EQ(busy.status, SendStatus::Timeout);

    // This line ends the handler's wait.
    window->process().write("go\n");
    EXPECT_TRUE(window->printed("handled 300"));
    // The message that timed out is still handled; its answer finds the sender
    // gone, and the window keeps working.
    EXPECT_TRUE(window->printed("handled 100 1 1"));
    EXPECT_EQ(sendMessage("TFrmMainTx", kSoma, 20, 22).result, 42);
}

TEST_F(MessageBusTest, MissingWindowIsReported) {
    EXPECT_FALSE(windowExists("TfrmMainRx"));
    // A missing window has a status of its own, distinct from the timeout of a window that is
    // there but busy.
    EXPECT_EQ(sendMessage("TfrmMainRx", CMD_RAPAR_RECEBER_EVENTO).status, SendStatus::NoWindow);
    EXPECT_EQ(postMessage("TfrmMainRx", CMD_RAPAR_RECEBER_EVENTO), PostStatus::NoWindow);
    EXPECT_FALSE(trazerJanelaParaFrente("TfrmMainRx"));
}

TEST_F(MessageBusTest, ReceiverThatEndsInsideTheHandlerCountsAsHandled) {
    auto window = startWindow("TfrmMainRx");
    // Only the status is compared, since a program that ended in its handler has no result to
    // give.
    EXPECT_EQ(sendMessage("TfrmMainRx", CMD_FECHAR_RX_EVENTOS).status, SendStatus::Handled);
    ASSERT_TRUE(window->finished());
    EXPECT_EQ(window->process().exitCode(), 0);
    EXPECT_FALSE(windowExists("TfrmMainRx"));
}

// A killed program leaves its window's socket file behind; nobody answers
// there, so the window's next start takes the name over.
TEST_F(MessageBusTest, WindowOfAKilledProgramIsTakenOver) {
    auto window = startWindow("TfrmMainRx");
    window->process().kill();
    ASSERT_TRUE(window->finished());
    EXPECT_FALSE(windowExists("TfrmMainRx"));
    auto again = startWindow("TfrmMainRx");
    EXPECT_EQ(sendMessage("TfrmMainRx", kSoma, 1, 2).result, 3);
}

TEST_F(MessageBusTest, OwnWindowIsCalledDirectlyAndPostsWaitForTheEventLoop) {
    MessageWindow window("TfrmMainRx");
    int handled = 0;
    // A product instead of the helper's sum, so 42 from 6 and 7 shows that this handler answered.
    window.onMessage(kSoma, [&](qint64 w, qint64 l) {
        ++handled;
        return w * l;
    });
    // Creating the object does not take the name; listen() does, and it reports whether the name
    // was free.
    ASSERT_TRUE(window.listen());

    const SendResult result = sendMessage("TfrmMainRx", kSoma, 6, 7, 1000);
    EXPECT_EQ(result.status, SendStatus::Handled);
    EXPECT_EQ(result.result, 42);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(sendMessage("TfrmMainRx", 9999).result, 0);  // no handler: answered 0

    EXPECT_EQ(postMessage("TfrmMainRx", kSoma), PostStatus::Posted);
    // The posted message has not run yet: it waits until waitUntil lets the event loop work.
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(waitUntil([&] { return handled == 2; }));

    // Only one window of a class exists at a time.
    MessageWindow second("TfrmMainRx");
    EXPECT_FALSE(second.listen());
    EXPECT_FALSE(second.errorString().isEmpty());
}

TEST_F(MessageBusTest, SendingFromTheCommandLine) {
    auto window = startWindow("TFrmMainTx");
    // The tool prints the handler's result, 4 + 5, and ends with 0.
    EXPECT_EQ(runTool({"TFrmMainTx", "100", "--wparam", "4", "--lparam", "5"}), std::make_pair(0, QByteArray("9")));
    // The message number may also be hexadecimal, 0x64 being 100. A post has no result, so the
    // tool prints a fixed word.
    EXPECT_EQ(runTool({"TFrmMainTx", "0x64", "--post"}), std::make_pair(0, QByteArray("posted")));
    EXPECT_TRUE(window->printed("handled 100 0 0"));
    // Exit code 1 means there is no such window, while 64 stands for wrong arguments: a missing
    // message number or one that cannot be read.
    EXPECT_EQ(runTool({"TfrmMainRx", "6463"}).first, 1);
    EXPECT_EQ(runTool({"TFrmMainTx"}).first, 64);
    EXPECT_EQ(runTool({"TFrmMainTx", "x12"}).first, 64);
}

// Another user's programs look for windows in their own runtime folder: they
// neither reach this user's windows nor take a name from them.
TEST_F(MessageBusTest, ProgramsOfOtherUsersNeitherReachNorTakeOurWindows) {
    if (QStandardPaths::findExecutable("setpriv").isEmpty() || geteuid() != 0)
        GTEST_SKIP() << "needs root and setpriv to run a program as another user";
    // Run before our window exists: 1 shows that the tool can start as that user, and another code
    // that it cannot, so the test is skipped.
    const auto [code, out] = runTool({"TfrmMainRx", "100"}, "65534");
    if (code != 1) GTEST_SKIP() << "the programs are not reachable for another user";

    auto window = startWindow("TfrmMainRx");
    EXPECT_EQ(runTool({"TfrmMainRx", "100"}, "65534").first, 1);  // no such window, for that user
    EXPECT_FALSE(window->printedNow("handled 100 0 0"));

    TestProcess impostor(
        "setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", PLATFORM_TEST_HELPER, "window", "TFrmMainTx"});
    ASSERT_TRUE(impostor.printed("ready"));
    // The other user's window is already listening under this name, yet here it does not exist.
    EXPECT_EQ(sendMessage("TFrmMainTx", kSoma).status, SendStatus::NoWindow);
    EXPECT_FALSE(windowExists("TFrmMainTx"));
    MessageWindow nossa("TFrmMainTx");
    // The name is still free for this user although the other one holds it.
    EXPECT_TRUE(nossa.listen()) << nossa.errorString().toStdString();
    EXPECT_FALSE(impostor.printedNow("handled 100 0 0"));
}

}  // namespace
