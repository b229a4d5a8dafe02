/*
 * Starts a repeating timer that calls malloc_trim; the first trim comes a full day after the call.
 */
#include "platform/MemoriaResidual.h"

#include <QTimer>
#include <malloc.h>

namespace platform {

void liberaMemoriaResidualDiariamente(QObject& dono) {
    constexpr int UmDiaMs = 86400000;
    auto* timer = new QTimer(&dono);
    QObject::connect(timer, &QTimer::timeout, [] { malloc_trim(0); });
    timer->start(UmDiaMs);
}

}  // namespace platform
