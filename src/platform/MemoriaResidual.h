#pragma once

class QObject;

namespace platform {

// Once a day, hands back to the system the memory the process freed since
// (a timer owned by dono); a failure of the trim is of no consequence.
void liberaMemoriaResidualDiariamente(QObject& dono);

}  // namespace platform
