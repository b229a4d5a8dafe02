/*
 * Finds a zone type's row by linear search; with duplicates the first wins, without a match
 * defaults apply.
 */
#include "programmer/editors/AparenciaZona.h"

#include <algorithm>

namespace programador {

TAparenciaZona AparenciaZona(std::span<const TAparenciaTipo> tabela, int tipo) {
    const auto linha = std::ranges::find(tabela, tipo, &TAparenciaTipo::tipo);
    return linha == tabela.end() ? TAparenciaZona{} : linha->aparencia;
}

}  // namespace programador
