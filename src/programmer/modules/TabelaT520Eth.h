#pragma once

#include <span>

#include "campos/TCampo.h"
#include "programmer/modules/DescricaoEditorModulo.h"

namespace programador {

// The T520 Ethernet module's editor (product 8): its fields over the
// 64-block image, its three pages, block lists and rules.
std::span<const campos::TCampo> TabelaT520Eth();
const TDescricaoEditorModulo& DescricaoT520Eth();

namespace campot520 {
inline constexpr char kModoDuplo[] =
    "Em modo duplo com o mesmo endereço IP, é necessário\nconfigurar uma das porta "
    "diferente da outra.";
inline constexpr int kModoDuploMs = 10000;
}  // namespace campot520

}  // namespace programador
