#pragma once

#include <QDateTime>
#include <QtGlobal>

#include "platform/Clock.h"

namespace platform {

// A clock that only moves when told to; for tests.
class ManualClock : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0))) : m_now(std::move(start)) {}
    qint64 elapsedMs() const override { return m_elapsed; }
    QDateTime now() const override { return m_now; }
    void advanceMs(qint64 ms) {
        m_elapsed += ms;
        m_now = m_now.addMSecs(ms);
    }
    void advanceSeconds(qint64 s) { advanceMs(s * 1000); }
    void setNow(const QDateTime& t) { m_now = t; }  // the wall clock jumps; elapsed time does not

private:
    qint64 m_elapsed = 0;
    QDateTime m_now;
};

}  // namespace platform
