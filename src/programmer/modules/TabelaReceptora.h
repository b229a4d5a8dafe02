#pragma once

#include <span>

#include "campos/TCampo.h"
#include "programmer/modules/DescricaoEditorModulo.h"

namespace programador {

// The Zentra Vorta receiver's editor (product 7): its fields over the
// 64-block image, its two pages and block lists.
std::span<const campos::TCampo> TabelaReceptora();
const TDescricaoEditorModulo& DescricaoReceptora();

}  // namespace programador
