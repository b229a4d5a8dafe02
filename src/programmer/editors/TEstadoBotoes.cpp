/*
 * Works out the link indicator and button states from the arguments alone, keeping no state, so it
 * can be called again after any change.
 */
#include "programmer/editors/TEstadoBotoes.h"

namespace programador {

namespace {

// An empty list of runs counts as fully received.
bool TodosRecebidos(std::span<const TFaixaBlocos> faixas, const enlace::TMarcasBlocos& recebidos) {
    for (const TFaixaBlocos& f : faixas)
        for (int b = f.de; b <= f.ate; ++b)
            if (!recebidos[b]) return false;
    return true;
}

}  // namespace

TEstadoBotoes EstadoBotoes(const TMembro147& membro, const TFlagsEnlace& flags, bool temEnlace,
                           const enlace::TMarcasBlocos& recebidos, bool imagemCarregada, bool naPaginaBuffer) {
    const bool ligado =
        temEnlace && (flags.ModoCabo || flags.Conectado || flags.ConectadoRemoto) && !flags.PainelIncompativel;
    const bool naPagina = ligado && !naPaginaBuffer;
    // A loaded image enables enviarTudo by itself, even with blocks missing or the link down. The
    // page transfers and the report also need the events page to be out of view.
    return {
        .onLine = temEnlace,
        .receberTudo = ligado,
        .enviarTudo = (ligado && TodosRecebidos(membro.habilitaEnviarTudo, recebidos)) || imagemCarregada,
        .receberPagina = naPagina,
        .enviarPagina = naPagina,
        .enviarDataHora = ligado,
        .enviarReporte = naPagina,
        .baixarBuffer = ligado,
        .bufferEventos = !naPaginaBuffer,
        .diagnostico = temEnlace && flags.ModoCabo,
    };
}

}  // namespace programador
