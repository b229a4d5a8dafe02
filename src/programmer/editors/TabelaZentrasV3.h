#pragma once

#include <span>

#include "campos/TCampo.h"

namespace programador {

// The Zentra 20 and Zentra 8 Orvel 3.0 editor's fields (products 161 and
// 162, one table with product gates) for the field engine.
std::span<const campos::TCampo> TabelaZentrasV3();

}  // namespace programador
