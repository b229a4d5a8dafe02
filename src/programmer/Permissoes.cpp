/*
 * Reads permission flags by one-based position.
 */
#include "programmer/Permissoes.h"

namespace programador {

bool Permitido(const QString& permissoes, EPermissao posicao) {
    // Position 3 reads index 2, so "11" is too short and gives false.
    const int indice = static_cast<int>(posicao) - 1;
    return indice < permissoes.size() && permissoes[indice] == QLatin1Char('1');
}

bool EhAdministrador(const QString& permissoes) { return permissoes.startsWith(QLatin1Char('1')); }

}  // namespace programador
