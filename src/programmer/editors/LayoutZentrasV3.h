#pragma once

#include "programmer/editors/TLayoutEditor147.h"

namespace programador {

// The Zentra 20/8 Orvel 3.0 editor's pages: nine tabs, sub-pages under
// "Usuários", "Comunicação" and "Opções", zone and user panels.
const TLayoutEditor& LayoutZentrasV3();

// Page indexes the window treats apart.
inline constexpr int kPaginaClienteV3 = 0;
inline constexpr int kPaginaUsuariosV3 = 2;
inline constexpr int kPaginaOpcoesV3 = 7;
inline constexpr int kPaginaBufferV3 = 8;

}  // namespace programador
