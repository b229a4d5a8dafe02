/*
 * Implements the process clock with a Qt elapsed timer and the system's date and time.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>

namespace platform {

namespace {
class SystemClock final : public Clock {
public:
    SystemClock() { m_timer.start(); }
    qint64 elapsedMs() const override { return m_timer.elapsed(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer m_timer;  // monotonic on Linux
};
}  // namespace

Clock& Clock::system() {
    // Built on the first call, where elapsedMs() starts counting.
    static SystemClock clock;
    return clock;
}

}  // namespace platform
