// Sends or posts a numbered message to a program's window over the local
// message bus, as the console does:
//   veltracom-msg <window class> <number> [--post] [--wparam N] [--lparam N] [--timeout MS]
// The number may be decimal or 0x-hexadecimal. Exit code: 0 handled (or
// posted), 1 no such window, 2 timeout, 3 refused or failed, 64 bad usage.
// VELTRACOM_BUS_PREFIX, when set, selects the bus of a test run.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "platform/EnvironmentVariables.h"
#include "platform/MessageBus.h"

namespace {

bool toNumber(const QString& text, qint64& value) {
    bool ok = false;
    value = text.toLongLong(&ok, 0);
    return ok;
}

int exitCode(platform::SendStatus status) {
    switch (status) {
        case platform::SendStatus::Handled: return 0;
        case platform::SendStatus::NoWindow: return 1;
        case platform::SendStatus::Timeout: return 2;
        case platform::SendStatus::Refused: return 3;
    }
    return 3;
}

// "no such window", with the bus it was looked for on.
QString noWindow(const QString& windowClass) {
    const QString prefix = platform::busPrefix();
    const QString variable = QString::fromLatin1(platform::env::kBusPrefix.name);
    return QStringLiteral("no window %1 on the bus %2 (%3)")
        .arg(windowClass, platform::busName(windowClass),
             prefix.isEmpty() ? variable + QStringLiteral(" unset") : variable + QLatin1Char('=') + prefix);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sends a message to a window of the Veltracom programs."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("class"), QStringLiteral("window class, e.g. TfrmMainRx"));
    parser.addPositionalArgument(QStringLiteral("number"), QStringLiteral("message number, e.g. 6463 or 0x193F"));
    const QCommandLineOption post(QStringLiteral("post"), QStringLiteral("do not wait for the message to be handled"));
    const QCommandLineOption wParam(QStringLiteral("wparam"), QStringLiteral("word parameter"), QStringLiteral("N"),
                                    "0");
    const QCommandLineOption lParam(QStringLiteral("lparam"), QStringLiteral("long parameter"), QStringLiteral("N"),
                                    "0");
    const QCommandLineOption timeout(QStringLiteral("timeout"), QStringLiteral("wait at most MS milliseconds"),
                                     QStringLiteral("MS"), QString::number(platform::kDefaultSendTimeoutMs));
    parser.addOptions({post, wParam, lParam, timeout});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    qint64 msg = 0, w = 0, l = 0, ms = 0;
    if (args.size() != 2 || !toNumber(args[1], msg) || msg < 0 || msg > 0xFFFFFFFFLL ||
        !toNumber(parser.value(wParam), w) || !toNumber(parser.value(lParam), l) ||
        !toNumber(parser.value(timeout), ms) || ms <= 0 || ms > 0x7FFFFFFF) {
        err << parser.helpText();
        return 64;
    }

    if (parser.isSet(post)) {
        switch (platform::postMessage(args[0], quint32(msg), w, l, int(ms))) {
            case platform::PostStatus::Posted: out << "posted\n"; return 0;
            case platform::PostStatus::NoWindow: err << noWindow(args[0]) << '\n'; return 1;
            case platform::PostStatus::Failed: err << "failed\n"; return 3;
        }
    }
    const platform::SendResult result = platform::sendMessage(args[0], quint32(msg), w, l, int(ms));
    if (result.handled())
        out << result.result << '\n';
    else if (result.status == platform::SendStatus::NoWindow)
        err << noWindow(args[0]) << '\n';
    else
        err << platform::describe(result.status) << '\n';
    return exitCode(result.status);
}
