#pragma once

#include <QString>

namespace enlace {
class TDM;
class TTransporteRelay;
struct TTemposEnlace;
}  // namespace enlace

namespace programador {

class TDiscagemAlarme;
class TEditoresEnlace;
class TFabricaJanelas;

// Registers the panel editors and the module editors with the shell by
// class name ("TfrmCadZentra32", "TfrmCadZentrasV3", "TFrmCadLK"), on the
// data module, the program's editors list (where each window registers while
// it exists), the link's waits, the serial ports of the program's config.ini,
// the program's dial-up service (none: no telephone link) and, in direct
// work, the receiving program's relay.
void RegistraJanelasEditores(TFabricaJanelas& fabrica, enlace::TDM& dm, TEditoresEnlace& editores,
                             const enlace::TTemposEnlace& tempos, enlace::TTransporteRelay* relay,
                             const QString& pastaPrograma, TDiscagemAlarme* discagem = nullptr);

}  // namespace programador
