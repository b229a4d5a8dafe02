#pragma once

#include "programmer/editors/TMembro147.h"

namespace programador {

// The Zentra 20 and Zentra 8 Orvel 3.0 editor (products 161 and 162) as a
// member of the 147-block frame.
const TMembro147& MembroZentrasV3();

}  // namespace programador
