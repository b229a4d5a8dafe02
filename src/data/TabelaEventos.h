#pragma once

#include "data/TTabela.h"

namespace dados {

class TEvento;

// The columns of EVENTOS, keyed by ID.
enum class TColEventos {
    ID,
    CONTA,
    EVENTO,
    USUARIO,
    PARTICAO,
    ENVIADO,
    DATA_HORA,
    DESCRICAO,
    CONTROLE,
    IMEI,
    MAC,
    NOME,
    VIA,
    REPLICACAO,
    HAB_ENVIAR,
    ID_PRODUTO,
};

extern const TTabela<TEvento, TColEventos> TabelaEventos;

}  // namespace dados
