#pragma once

#include <span>

#include "campos/TCampo.h"

namespace programador {

// The Zentra 32 editor's fields (product 160) for the field engine: one row
// per field or per run of repeated zone, user, phone or PGM fields.
std::span<const campos::TCampo> TabelaZentra32();

// The byte index of the firmware version byte in its image.
int PosicaoVersaoZentra32();

}  // namespace programador
