#pragma once

#include "programmer/editors/TMembro147.h"

namespace programador {

// The Zentra 32 editor (product 160) as a member of the 147-block frame.
const TMembro147& MembroZentra32();

}  // namespace programador
