#pragma once

#include "link/Imagem.h"
#include "programmer/editors/TMembro147.h"

namespace programador {

// How the editor is linked to its panel.
struct TFlagsEnlace {
    bool Conectado = false;          // by serial cable or Ethernet
    bool ModoCabo = false;           // by serial cable
    bool ConectadoEthernet = false;  // by Ethernet
    bool ConectadoRemoto = false;    // the receiving program reports the device on line
    bool PainelIncompativel = false;
};

// What the editor's window shows of the link: the on-line indicator and the
// enabling of the transfer buttons.
struct TEstadoBotoes {
    bool onLine = false;  // "On Line" / "Off Line"
    bool receberTudo = false;
    bool enviarTudo = false;
    bool receberPagina = false;
    bool enviarPagina = false;
    bool enviarDataHora = false;
    bool enviarReporte = false;
    bool baixarBuffer = false;
    bool bufferEventos = false;  // the button that opens the events page
    bool diagnostico = false;    // the GPRS diagnosis button shows
    bool operator==(const TEstadoBotoes&) const = default;
};

// The indicator and buttons as one function of the link's state: `temEnlace`
// while a link runs, the blocks received in it, whether a whole image was
// loaded from a file while linked and whether the events page shows.
TEstadoBotoes EstadoBotoes(const TMembro147& membro, const TFlagsEnlace& flags, bool temEnlace,
                           const enlace::TMarcasBlocos& recebidos, bool imagemCarregada, bool naPaginaBuffer);

}  // namespace programador
