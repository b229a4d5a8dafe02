#pragma once

#include "campos/TAreaImagem.h"

namespace campos {

// How the bits of a group of check boxes lie around the group's address.
enum class ELayoutBits {
    PalavraOpcoes,      // bits 0-7 at the address, bits 8-15 at the address - 1
    RegistroAtributos,  // bits 0-7 at the address + 1, bits 8-15 at the address
    OpcoesDiscagem,     // bits 0-6 at the address
    Sequencial,         // bit n at the address + n / 8 (70-block and module groups)
};

// Byte index that holds bit `bit` of a group at `posicao`.
constexpr int PosicaoDoBit(ELayoutBits layout, int posicao, int bit) {
    switch (layout) {
        case ELayoutBits::PalavraOpcoes: return bit < 8 ? posicao : posicao - 1;
        case ELayoutBits::RegistroAtributos: return bit < 8 ? posicao + 1 : posicao;
        case ELayoutBits::OpcoesDiscagem: return posicao;
        case ELayoutBits::Sequencial: return posicao + bit / 8;
    }
    return posicao;
}

// Sets or clears one bit; the other bits of its byte stay as they are.
void EscreveBit(TAreaImagem& imagem, ELayoutBits layout, int posicao, int bit, bool marcado);
bool LeBit(const TAreaImagem& imagem, ELayoutBits layout, int posicao, int bit);

}  // namespace campos
