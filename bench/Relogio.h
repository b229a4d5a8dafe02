#pragma once

#include <QtGlobal>
#include <chrono>

// The monotonic clock every process of a run reads (CLOCK_MONOTONIC on Linux is
// one clock for the whole machine), so that the workers' times and the
// coordinator's compare directly.
namespace bench {

inline qint64 agoraUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
inline qint64 agoraMs() { return agoraUs() / 1000; }

}  // namespace bench
