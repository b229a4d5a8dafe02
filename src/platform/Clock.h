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

}  // namespace platform
