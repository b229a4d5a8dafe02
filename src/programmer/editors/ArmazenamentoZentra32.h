#pragma once

#include "programmer/editors/TArmazenamento147.h"

namespace programador {

// How the Zentra 32 editor (product 160) keeps its programming.
const TArmazenamento147& ArmazenamentoZentra32();

}  // namespace programador
