#pragma once

#include "moduleprogrammer/gui/TJanelaTesteModulo.h"

namespace t520 {

// "Teste do Módulo T-520 nesko": PGM 1, the online relay, the alarm input and the test key.
class TFrmTesteEnvioComando_nesko : public TJanelaTesteModulo {
    Q_OBJECT
public:
    explicit TFrmTesteEnvioComando_nesko(TProtocoloModulo& protocolo, QWidget* parent = nullptr);
};

}  // namespace t520
