/*
 * Tests block numbers against runs whose two ends both count.
 */
#include "programmer/editors/TMembro147.h"

#include <algorithm>

namespace programador {

bool NaFaixa(std::span<const TFaixaBlocos> faixas, int bloco) {
    return std::ranges::any_of(faixas, [bloco](const TFaixaBlocos& f) { return bloco >= f.de && bloco <= f.ate; });
}

bool NuncaEnviado(const TMembro147& membro, int bloco, quint8 versao) {
    // Version 0x34 is the last one the second list applies to; 0x35 skips it.
    return NaFaixa(membro.nuncaEnviados, bloco) || (versao < 0x35 && NaFaixa(membro.nuncaEnviadosAte34, bloco));
}

}  // namespace programador
