/*
 * Keeps small numbers and two-unit times in single bytes, clamping before the store and returning
 * what was really kept so the caller can show it.
 */
#include "campos/Numeros.h"

#include <algorithm>

namespace campos {

int EscreveNumero(TAreaImagem& imagem, int posicao, int valor, int minimo, int maximo) {
    // std::clamp needs minimo no greater than maximo, and the limits must stay within 0..255 for
    // the byte to hold the returned value.
    const int guardado = std::clamp(valor, minimo, maximo);
    imagem.poe(posicao, static_cast<quint8>(guardado));
    return guardado;
}

int LeNumero(const TAreaImagem& imagem, int posicao) { return imagem.byte(posicao); }

TTempoDuasUnidades EscreveTempo(TAreaImagem& imagem, int posicao, TTempoDuasUnidades tempo) {
    tempo.valor = std::clamp(tempo.valor, 0, tempo.unidadeMenor ? kMaximoUnidadeMenor : kMaximoUnidadeMaior);
    // 30 in the smaller unit is stored as 230, and 55 reaches 255, the byte's top. Zero gets no
    // offset, so LeTempo returns it in the larger unit.
    const int byte = tempo.unidadeMenor && tempo.valor > 0 ? kMaximoUnidadeMaior + tempo.valor : tempo.valor;
    imagem.poe(posicao, static_cast<quint8>(byte));
    return tempo;
}

TTempoDuasUnidades LeTempo(const TAreaImagem& imagem, int posicao) {
    const int byte = imagem.byte(posicao);
    if (byte > kMaximoUnidadeMaior) return {byte - kMaximoUnidadeMaior, true};
    return {byte, false};
}

}  // namespace campos
