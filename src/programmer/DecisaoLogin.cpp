#include "programmer/DecisaoLogin.h"

namespace programador {

TDecisaoLogin DecideLogin(const QString& pedeSenha, bool semUsuarios) {
    const QString valor = pedeSenha.trimmed();  // a CHAR(1) column: a blank reads as empty
    if (valor.isEmpty() || valor == "F") return TDecisaoLogin::Nenhum;
    return semUsuarios ? TDecisaoLogin::PrimeiroUsuario : TDecisaoLogin::Login;
}

bool PermiteConfiguracoes(const QString& permissoes) { return !permissoes.startsWith('0'); }

}  // namespace programador
