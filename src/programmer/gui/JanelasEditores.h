#pragma once

#include <QString>

namespace enlace {
class TDM;
class TTransporteRelay;
struct TTemposEnlace;
}  // namespace enlace

namespace programador {

class TEditoresEnlace;
class TFabricaJanelas;

// Registers the panel editors and the LK70's with the shell by class name ("TfrmCadZentra32"),
// on the data module, the program's editors list (where each window
// registers while it exists), the link's waits, the serial ports of the
// program's config.ini and, in direct work, the receiving program's relay.
void RegistraJanelasEditores(TFabricaJanelas& fabrica, enlace::TDM& dm, TEditoresEnlace& editores,
                             const enlace::TTemposEnlace& tempos, enlace::TTransporteRelay* relay,
                             const QString& pastaPrograma);

}  // namespace programador
