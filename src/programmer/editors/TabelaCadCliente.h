#pragma once

#include <span>

#include "campos/TCampo.h"

namespace programador {

// The 70-block editor's fields (products 4, 5, 6, 30 and 43) for the field
// engine: one row per field or per run of repeated zone, user or phone
// fields. The layouts 1.0 and 1.1, the version-2 options and the web page are
// rows gated by product and version; rows of two layouts that lie on the
// same bytes name each other. Fields kept only in the database have a
// column and no place.
std::span<const campos::TCampo> TabelaCadCliente();

}  // namespace programador
