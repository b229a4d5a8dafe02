#pragma once

#include <QString>

namespace programador {

class TCadastroUsuarios;
class TFabricaJanelas;

// Registers the login, first-user and users-page windows with the shell;
// a login puts the user's flags into `permissoes`.
void RegistraJanelasUsuarios(TFabricaJanelas& fabrica, TCadastroUsuarios& usuarios, QString& permissoes);

}  // namespace programador
