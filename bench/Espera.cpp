/*
 * Waits in nested event loops of at most 20 ms each, so sockets and timers keep being served
 * between checks of the condition.
 */
#include "bench/Espera.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace bench {

bool esperaAte(const std::function<bool()>& condicao, int timeoutMs) {
    const QDeadlineTimer prazo(timeoutMs);
    while (!condicao()) {
        if (prazo.hasExpired()) return condicao();
        QEventLoop loop;
        // With 7 ms left the slice is 7 ms; it is never below 1.
        QTimer::singleShot(int(std::min<qint64>(20, std::max<qint64>(1, prazo.remainingTime()))), &loop,
                           &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

}  // namespace bench
