#pragma once

#include "campos/TAreaImagem.h"

namespace campos {

// One-byte numbers, shared by every family.

// Stores `valor` kept within minimo..maximo and gives the stored value (the
// edit shows it in place of what was typed).
int EscreveNumero(TAreaImagem& imagem, int posicao, int valor, int minimo = 0, int maximo = 255);
int LeNumero(const TAreaImagem& imagem, int posicao);

// A time in one of two units in one byte: the larger unit (hours for the test
// interval, minutes for PGM times) stores 0..200 as is; the smaller unit
// stores 1..55 as 200 + value. 0 is 0 in either unit.
struct TTempoDuasUnidades {
    int valor = 0;
    bool unidadeMenor = false;
    bool operator==(const TTempoDuasUnidades&) const = default;
};
inline constexpr int kMaximoUnidadeMaior = 200;
inline constexpr int kMaximoUnidadeMenor = 55;
// Stores the time with its unit's cap applied; gives the capped time.
TTempoDuasUnidades EscreveTempo(TAreaImagem& imagem, int posicao, TTempoDuasUnidades tempo);
TTempoDuasUnidades LeTempo(const TAreaImagem& imagem, int posicao);

}  // namespace campos
