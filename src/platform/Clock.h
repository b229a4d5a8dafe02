#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace platform {

// Time as the programs see it: a monotonic count of milliseconds for every
// elapsed-time decision (never affected by changes of the wall clock), and the
// wall-clock time only for what is shown or stored. Logic that depends on time
// takes a Clock so that tests can step it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 elapsedMs() const = 0;  // monotonic, from an arbitrary origin
    virtual QDateTime now() const = 0;     // local wall-clock time

    // The clock of the running process.
    static Clock& system();
};

// A clock that only moves when told to; for tests.
class ManualClock : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0)))
        : m_now(std::move(start)) {}
    qint64 elapsedMs() const override { return m_elapsed; }
    QDateTime now() const override { return m_now; }
    void advanceMs(qint64 ms) { m_elapsed += ms; m_now = m_now.addMSecs(ms); }
    void advanceSeconds(qint64 s) { advanceMs(s * 1000); }
    void setNow(const QDateTime& t) { m_now = t; }  // the wall clock jumps; elapsed time does not

private:
    qint64 m_elapsed = 0;
    QDateTime m_now;
};

}  // namespace platform
