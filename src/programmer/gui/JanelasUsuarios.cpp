/*
 * Gives the factory one creation function for each of the three user windows. They capture by
 * reference, so usuarios and permissoes must outlive the factory's use of them; the login window
 * works on the caller's own string.
 */
#include "programmer/gui/JanelasUsuarios.h"

#include "programmer/gui/TFabricaJanelas.h"
#include "programmer/gui/TFrmPrimeiroUser.h"
#include "programmer/gui/TfrmPermissoes_userV2.h"
#include "programmer/gui/TfrmSplash.h"

namespace programador {

void RegistraJanelasUsuarios(TFabricaJanelas& fabrica, TCadastroUsuarios& usuarios, QString& permissoes) {
    fabrica.Registra("TfrmSplash", [&](QWidget* pai) { return new TfrmSplash(usuarios, permissoes, pai); });
    fabrica.Registra("TFrmPrimeiroUser", [&](QWidget* pai) { return new TFrmPrimeiroUser(usuarios, pai); });
    fabrica.Registra("TfrmPermissoes_userV2", [&](QWidget* pai) { return new TfrmPermissoes_userV2(usuarios, pai); });
}

}  // namespace programador
