/*
 * Configures the shared test window with only the outputs and indicators marked nesko, then gives
 * it the TTesteJigaNesko step machine to drive.
 */
#include "moduleprogrammer/gui/TFrmTesteEnvioComando_nesko.h"

#include "moduleprogrammer/TTesteJigaNesko.h"

namespace t520 {

TFrmTesteEnvioComando_nesko::TFrmTesteEnvioComando_nesko(TProtocoloModulo& protocolo, QWidget* parent)
    : TJanelaTesteModulo(protocolo, true, parent) {
    setObjectName("TFrmTesteEnvioComando_nesko");
    setWindowTitle("Teste do Módulo T-520 nesko");
    defineTeste(std::make_unique<TTesteJigaNesko>(*this, platform::Clock::system()));
}

}  // namespace t520
