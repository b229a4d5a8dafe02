#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace testsupport {

// Runs the event loop until the condition holds or the time is up; answers the
// condition. The default bound is generous: it is only reached when the test
// fails, and a machine running many tests at once can be slow to get there.
template <class Condition>
bool waitUntil(Condition condition, int timeoutMs = 30000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Runs the event loop for that long.
inline void pause(int ms) {
    QElapsedTimer timer;
    timer.start();
    waitUntil([&] { return timer.elapsed() >= ms; }, ms + 1000);
}

// A TCP port P such that P and P + 1 are free and stay this test process's
// own: ports are taken below the system's ephemeral range (so no outgoing
// connection gets them) and reserved across the test processes of the machine
// by a lock held until this process ends.
quint16 freePort();

}  // namespace testsupport
