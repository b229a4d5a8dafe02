#pragma once

#include "campos/TAreaImagem.h"

namespace campos {

// A list whose items store codes into some bits of one byte: `mascara` names
// the bits (0xFF the whole byte, 0x0F or 0xF0 a nibble, 0x38 the sensitivity
// bits of a wireless zone); a code is given as the value of those bits shifted
// down to bit 0. Writing changes only the masked bits.
void EscreveCodigo(TAreaImagem& imagem, int posicao, quint8 mascara, int codigo);
int LeCodigo(const TAreaImagem& imagem, int posicao, quint8 mascara);

}  // namespace campos
