#pragma once

#include <QVariantMap>

#include "link/IJanelasProgramador.h"
#include "link/TEstadoProgramacao.h"

namespace enlace {

// The columns of a new 70-block client, read from the working image by the
// image's byte encodings: those of its KRV_PAINEL row and of its KRV_USE_COM
// row, by column name.
struct TColunasRegistro {
    QVariantMap painel;
    QVariantMap usuarios;
};

// Fills the columns from estado.MatrizPC (the product's default programming,
// loaded by the caller). Sets estado.VersaoParametro from the image's version
// byte (0xFF counts as 0x10). An hour whose bytes are not BCD is stored as no
// hour. The 70-block editor is told the layout it shows (zone names, general
// options).
TColunasRegistro ImagemParaRegistro(TEstadoProgramacao& estado, IJanelasProgramador& janelas);

}  // namespace enlace
