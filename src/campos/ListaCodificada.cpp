/*
 * Reads and replaces a code held in the masked bits of one byte, shifting by the mask's count of
 * trailing zeros; the mask must have at least one bit set.
 */
#include "campos/ListaCodificada.h"

#include <bit>

namespace campos {

void EscreveCodigo(TAreaImagem& imagem, int posicao, quint8 mascara, int codigo) {
    const int deslocamento = std::countr_zero(static_cast<unsigned>(mascara));
    // With mask 0x38 the shift is 3, so code 4 becomes 0x20 and turns a byte of 0xC7 into 0xE7.
    const quint8 bits = static_cast<quint8>((codigo << deslocamento) & mascara);
    imagem.poe(posicao, static_cast<quint8>((imagem.byte(posicao) & ~mascara) | bits));
}

int LeCodigo(const TAreaImagem& imagem, int posicao, quint8 mascara) {
    return (imagem.byte(posicao) & mascara) >> std::countr_zero(static_cast<unsigned>(mascara));
}

}  // namespace campos
