/*
 * Reads and writes single option bits in an image; both directions find the byte and the mask by
 * the same rule and must change together.
 */
#include "campos/BitsOpcoes.h"

namespace campos {

void EscreveBit(TAreaImagem& imagem, ELayoutBits layout, int posicao, int bit, bool marcado) {
    const int lugar = PosicaoDoBit(layout, posicao, bit);
    // With PalavraOpcoes at 100, bit 10 lies in byte 99 under mask 0x04.
    const quint8 mascara = static_cast<quint8>(1 << (bit % 8));
    const quint8 atual = imagem.byte(lugar);
    imagem.poe(lugar, marcado ? atual | mascara : atual & ~mascara);
}

bool LeBit(const TAreaImagem& imagem, ELayoutBits layout, int posicao, int bit) {
    return imagem.byte(PosicaoDoBit(layout, posicao, bit)) & (1 << (bit % 8));
}

}  // namespace campos
