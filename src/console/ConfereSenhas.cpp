/*
 * Tests for two empty entries first, because they are equal and would otherwise pass as agreeing.
 */
#include "console/ConfereSenhas.h"

namespace console {

QString ConfereSenhas(const QString& senha, const QString& confirmacao) {
    if (senha.isEmpty() && confirmacao.isEmpty()) return "Preencha todos os campos!";
    if (senha != confirmacao) return "As senhas estão diferentes!";
    return {};
}

}  // namespace console
