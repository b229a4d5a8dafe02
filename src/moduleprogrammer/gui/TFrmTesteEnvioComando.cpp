/*
 * Configures the shared test window with its full set of outputs and indicators, then gives it the
 * TTesteJiga step machine to drive.
 */
#include "moduleprogrammer/gui/TFrmTesteEnvioComando.h"

#include "moduleprogrammer/TTesteJiga.h"

namespace t520 {

TFrmTesteEnvioComando::TFrmTesteEnvioComando(TProtocoloModulo& protocolo, QWidget* parent)
    : TJanelaTesteModulo(protocolo, false, parent) {
    setObjectName("TFrmTesteEnvioComando");
    setWindowTitle("Teste do Módulo T-520 - V2");
    defineTeste(std::make_unique<TTesteJiga>(*this, platform::Clock::system()));
}

}  // namespace t520
