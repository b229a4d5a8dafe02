#pragma once

#include "programmer/editors/TLayoutEditor147.h"

namespace programador {

// The Zentra 32 editor's pages: ten tabs, sub-pages under "Usuários",
// "Comunicação", "Dispositivos sem fio" and "Opções", zone and user panels.
const TLayoutEditor& LayoutZentra32();

// Page indexes the window treats apart.
inline constexpr int kPaginaUsuariosZentra32 = 2;
inline constexpr int kPaginaTemposZentra32 = 3;
inline constexpr int kPaginaSemFioZentra32 = 7;
inline constexpr int kPaginaBufferZentra32 = 9;

}  // namespace programador
