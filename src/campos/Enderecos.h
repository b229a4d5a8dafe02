#pragma once

#include <stdexcept>

namespace campos {

// Field addresses. A place in an image is written block/offset (24 bytes a
// block); its tag is block * 256 + offset and its byte index block * 24 +
// offset. A field longer than the rest of its block runs on at offset 0 of the
// next block, which is simply the next byte index, so every field is a run of
// consecutive byte indexes from its first one.

inline constexpr int kOffsetsPorBloco = 24;

// Byte index of block/offset; the offset must lie in 0..23.
constexpr int Posicao(int bloco, int offset) {
    if (bloco < 0 || offset < 0 || offset >= kOffsetsPorBloco) throw std::out_of_range("offset fora do bloco");
    return bloco * kOffsetsPorBloco + offset;
}

constexpr int Tag(int bloco, int offset) { return bloco * 256 + offset; }

// Byte index of a tag (block * 256 + offset).
constexpr int PosicaoDaTag(int tag) { return Posicao(tag / 256, tag % 256); }

// Tag of a byte index.
constexpr int TagDaPosicao(int posicao) { return Tag(posicao / kOffsetsPorBloco, posicao % kOffsetsPorBloco); }

}  // namespace campos
