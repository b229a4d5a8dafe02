#pragma once

#include <QString>
#include <optional>

#include "console/TEstadoLogin.h"
#include "data/TAcessoBD.h"

namespace console {

// Who may use the console and with which rights. The master user (ID 1) and
// a console without user management hold every right; any other user holds
// the rights of the profile named in its row, and none when that profile is
// missing. A profile's empty permission strings (profiles made before those
// columns existed) grant everything. The master flag follows the user of each
// login.
class TLogin {
public:
    explicit TLogin(dados::TAcessoBD& acesso) : m_acesso(acesso) {}

    static TEstadoLogin SemGerenciamento();

    // The state of the user with this login (any case) and password, if any.
    std::optional<TEstadoLogin> Entra(const QString& login, const QString& senha);
    // Registers the master user on an empty USUARIO and logs it in.
    TEstadoLogin CadastraMestre(const QString& nome, const QString& login, const QString& senha);

private:
    TEstadoLogin estadoDoPerfil(const QString& perfil);

    dados::TAcessoBD& m_acesso;
};

}  // namespace console
