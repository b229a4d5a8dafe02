#pragma once

#include "link/TAreaImagem.h"

namespace campos {

// The editors bind their fields over the link's checked image area.
using enlace::TAreaImagem;

// The sizes of the programming images the editors bind fields to.
inline constexpr int kBytesPorBloco = enlace::kBytesPorBloco;
inline constexpr int kTamanhoPainel147 = 147 * kBytesPorBloco;
inline constexpr int kTamanhoPainel70 = 70 * kBytesPorBloco;
inline constexpr int kTamanhoModulo64 = 64 * kBytesPorBloco;
inline constexpr int kTamanhoLK70 = 23;
inline constexpr int kTamanhoLK70Kesli = 25;

}  // namespace campos
