// A second program for the platform tests.
//   window <class>           a main window on the bus (messages below)
//   program <lock> <class>   a single-instance program: a second start asks the
//                            first to come to the front and ends with code 10
//   lock <lock>              holds the lock until killed
//   serial <device>          holds the device open as a serial port until killed
// It reports on stdout, one line each: "ready", "handled <msg> <w> <l>",
// "blocking", "front", "second front=<0|1>", "locked", "opened" (or
// "failed <why>").
#include <QCoreApplication>
#include <QSerialPort>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/MessageBus.h"
#include "platform/MessageWindow.h"
#include "platform/OpenSerialPort.h"
#include "platform/SingleInstance.h"

namespace {

constexpr quint32 kSoma = 100;       // answers wParam + lParam
constexpr quint32 kBloqueia = 300;   // blocks until a line arrives on stdin, answers 7
constexpr quint32 kAutoEnvio = 400;  // sends kSoma(1, 2) to its own window, answers the result

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void handlersOfTestWindow(platform::MessageWindow& window) {
    window.onMessage(kSoma, [](qint64 w, qint64 l) {
        say("handled 100 " + std::to_string(w) + ' ' + std::to_string(l));
        return w + l;
    });
    window.onMessage(kBloqueia, [](qint64, qint64) {
        say("blocking");
        std::string line;
        std::getline(std::cin, line);
        say("handled 300");
        return qint64(7);
    });
    window.onMessage(kAutoEnvio, [&window](qint64, qint64) {
        return platform::sendMessage(window.windowClass(), kSoma, 1, 2, 2000).result;
    });
    window.onMessage(platform::CMD_FECHAR_RX_EVENTOS, [](qint64, qint64) -> qint64 {
        say("closing");
        std::_Exit(0);  // as the receiver ends its own process inside the handler
    });
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);

    if (mode == "window" && args.size() == 2) {
        platform::MessageWindow window(args[1]);
        handlersOfTestWindow(window);
        if (!window.listen()) return 2;
        say("ready");
        return app.exec();
    }
    if (mode == "program" && args.size() == 3) {
        platform::SingleInstance instance(args[1]);
        if (!instance.tryLock()) {
            say(std::string("second front=") + (platform::trazerJanelaParaFrente(args[2]) ? "1" : "0"));
            return 10;
        }
        platform::MessageWindow window(args[2]);
        window.onTrazerParaFrente([] { say("front"); });
        if (!window.listen()) return 2;
        say("ready");
        return app.exec();
    }
    if (mode == "lock" && args.size() == 2) {
        platform::SingleInstance instance(args[1]);
        if (!instance.tryLock()) return 2;
        say("locked");
        return app.exec();
    }
    if (mode == "serial" && args.size() == 2) {
        QSerialPort port(args[1]);
        if (!platform::openSerialPort(port)) {
            say("failed " + port.errorString().toStdString());
            return 2;
        }
        say("opened");
        return app.exec();
    }
    return 64;
}
