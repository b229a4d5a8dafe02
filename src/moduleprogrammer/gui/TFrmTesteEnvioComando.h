#pragma once

#include "moduleprogrammer/gui/TJanelaTesteModulo.h"

namespace t520 {

// "Teste do Módulo T-520 - V2": two outputs, two relays, five inputs.
class TFrmTesteEnvioComando : public TJanelaTesteModulo {
    Q_OBJECT
public:
    explicit TFrmTesteEnvioComando(TProtocoloModulo& protocolo, QWidget* parent = nullptr);
};

}  // namespace t520
