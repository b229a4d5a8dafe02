#pragma once

#include "data/TTabela.h"

namespace dados {

class TEventosExternos;

// The columns of EVENTOS_EXTERNOS, keyed by COD_EVENTO.
enum class TColEventosExternos {
    COD_EVENTO,
    DESCRICAO,
    ENVIAR,
};

extern const TTabela<TEventosExternos, TColEventosExternos> TabelaEventosExternos;

}  // namespace dados
