#pragma once

#include "programmer/editors/TLayoutEditor147.h"

namespace programador {

// The 70-block editor's pages: ten tabs, sub-pages under "Usuários" and
// "Opções", zone and user panels; the layouts' sub-pages are gated.
const TLayoutEditor& LayoutCadCliente();

}  // namespace programador
