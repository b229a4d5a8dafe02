/*
 * Decodes two packed-decimal bytes into a time, checking the range first, then the digits, then
 * the clock limits: 0x23, 0x59 hour first gives 23:59.
 */
#include "link/HoraBCD.h"

#include "link/Conversoes.h"

namespace enlace {

std::optional<QTime> LeHoraBCD(const TAreaImagem& imagem, int posicao, bool horaPrimeiro) {
    imagem.confere(posicao, 2);
    const quint8 h = imagem.byte(posicao + (horaPrimeiro ? 0 : 1));
    const quint8 m = imagem.byte(posicao + (horaPrimeiro ? 1 : 0));
    if (!EhBCD(h) || !EhBCD(m)) return std::nullopt;
    const QTime hora(BCDParaInt(h), BCDParaInt(m), 0);
    return hora.isValid() ? std::optional<QTime>(hora) : std::nullopt;
}

}  // namespace enlace
