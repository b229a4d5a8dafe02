/*
 * Turns block and offset pairs or tag addresses into checked byte positions: tag 0x3F0E is block
 * 63, offset 14, so position 63 * 24 + 14 = 1526.
 */
#include "link/Imagem.h"

#include <stdexcept>
#include <string>

namespace enlace {

int Posicao(int bloco, int offset) {
    if (!BlocoValido(bloco) || offset < 0 || offset >= kBytesPorBloco)
        throw std::out_of_range("image position " + std::to_string(bloco) + "/" + std::to_string(offset));
    return bloco * kBytesPorBloco + offset;
}

int PosicaoDaTag(int tag) { return Posicao(tag / 256, tag % 256); }

quint8 VersaoDaImagem(const TImagem& imagem) { return imagem[Posicao(kBlocoVersao, kOffsetVersao)]; }

}  // namespace enlace
