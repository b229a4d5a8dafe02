/*
 * Keeps the selected row at the same distance from the top of the view, by row arithmetic alone.
 */
#include "console/PosicaoGrade.h"

#include <algorithm>

namespace console {

int PrimeiraVisivelAposRecarga(int primeiraAntes, int visiveis, int selecionadaAntes, int selecionadaDepois) {
    const bool eraVisivel = selecionadaAntes >= primeiraAntes && selecionadaAntes < primeiraAntes + visiveis;
    if (!eraVisivel || selecionadaDepois < 0) return primeiraAntes;
    // With first 10, a selection moved from 12 to 30 gives 30 - 2 = 28; moved to 1 it gives -1,
    // held at 0.
    return std::max(0, selecionadaDepois - (selecionadaAntes - primeiraAntes));
}

}  // namespace console
