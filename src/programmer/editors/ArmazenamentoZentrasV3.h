#pragma once

#include "programmer/editors/TArmazenamento147.h"

namespace programador {

// How the Zentra 20 (161) and Zentra 8 (162) Orvel 3.0 editor keeps the
// programming of `produto`.
const TArmazenamento147& ArmazenamentoZentrasV3(int produto);

}  // namespace programador
