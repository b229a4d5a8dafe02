#pragma once

#include <QtGlobal>
#include <array>

namespace enlace {

// A programming image: 147 blocks of 24 bytes. Block n occupies bytes n * 24
// to n * 24 + 23; a tag address (block * 256 + offset) names one byte.
inline constexpr int kBlocos = 147;
inline constexpr int kBytesPorBloco = 24;
inline constexpr int kTamanhoImagem = kBlocos * kBytesPorBloco;  // 3528
// The 70-block panels (products 4, 5, 6, 30, 43) use blocks 0 to 69.
inline constexpr int kBlocosPainel70 = 70;

using TImagem = std::array<quint8, kTamanhoImagem>;
using TMarcasBlocos = std::array<quint8, kBlocos>;

// Block numbers and offsets from anywhere (the wire, a tag, a table) are
// checked before they index an image.
constexpr bool BlocoValido(int bloco) { return bloco >= 0 && bloco < kBlocos; }
// Position of (block, offset) in an image; throws std::out_of_range outside it.
int Posicao(int bloco, int offset);
// Position of a tag address (block * 256 + offset); throws outside the image.
int PosicaoDaTag(int tag);

// Byte 14 of block 63: the firmware version byte.
inline constexpr int kBlocoVersao = 63;
inline constexpr int kOffsetVersao = 14;
quint8 VersaoDaImagem(const TImagem& imagem);

}  // namespace enlace
