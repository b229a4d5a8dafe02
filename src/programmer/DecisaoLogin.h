#pragma once

#include <QString>

namespace programador {

// What the start asks of the user before the first window is used.
enum class TDecisaoLogin {
    Nenhum,          // CONFIG.PEDESENHA "F" or empty
    Login,           // any other value, with users
    PrimeiroUsuario  // any other value, without users: the first user is made
};

TDecisaoLogin DecideLogin(const QString& pedeSenha, bool semUsuarios);

// The settings window is refused to a user whose first permission is '0';
// without a login (no permissions) it is open.
bool PermiteConfiguracoes(const QString& permissoes);
inline constexpr char kSemPermissao[] = "Usuário logado não possue permissão para essa opção!";

}  // namespace programador
