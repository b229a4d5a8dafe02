#pragma once

#include <QString>

namespace programador {

// The positions of a user's permission flags ('1' allows).
enum class EPermissao {
    Configuracoes = 1,   // opening the settings window
    SenhasClientes = 2,  // seeing the client panels' passwords in the editors
    DesarmarPainel = 3,  // disarming a panel from the monitor windows
};

// What the program holds while nobody logged in (user management off):
// every position allowed.
inline const QString kPermissoesSemLogin = QStringLiteral("111");
// The administrator made by the users page when the table is empty.
inline const QString kPermissoesAdministrador = QStringLiteral("111");
// The administrator made by the first-user window.
inline const QString kPermissoesPrimeiroUsuario = QString(255, QLatin1Char('1'));

// Whether `permissoes` (the logged-in user's flags, or kPermissoesSemLogin)
// allow the position: only a '1' there does, so a null, empty or short value
// allows nothing.
bool Permitido(const QString& permissoes, EPermissao posicao);

// A user whose flags begin with '1' is an administrator, whichever window
// made it.
bool EhAdministrador(const QString& permissoes);

}  // namespace programador
