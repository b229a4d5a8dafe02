#pragma once

#include <QString>

namespace enlace {
class TDM;
class TTransporteRelay;
}  // namespace enlace

namespace programador {

class TCadastroUsuarios;
class TFabricaJanelas;

// Registers the settings window ("TFrmConfig", on the serial ports of the
// program's config.ini) and the receiver's device list ("TfrmListaImei"),
// which the relay's device-list answers fill while it exists and whose
// "Criar novo ..." opens the new client in the main window that made it.
void RegistraJanelasConfiguracao(TFabricaJanelas& fabrica, enlace::TDM& dm, TCadastroUsuarios& usuarios,
                                 enlace::TTransporteRelay* relay, const QString& pastaPrograma);

}  // namespace programador
