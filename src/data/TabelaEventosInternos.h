#pragma once

#include "data/TTabela.h"

namespace dados {

class TEventosInternos;
enum class TTipoEventoInterno;

// The columns of EVENTOS_INTERNOS (one row): the code of each kind of
// internal event, the partition, zone and account they carry, and the
// permission of each kind, both in the order of TTipoEventoInterno.
enum class TColEventosInternos {
    FALHA_KEEP_ALIVE,
    REST_KEEP_ALIVE,
    IMEI_LIBERADO,
    IMEI_BLOQUEADO,
    CONFIG_RX_IP_ALTERADO,
    FALHA_PC,
    REST_PC,
    FALHA_CONEXAO,
    REST_CONEXAO,
    RESET_SISTEMA,
    CLIENTE_DESCONEC_SERV,
    IMEI_PENDENTE,
    PARTICAO,
    ZONA,
    CONTA,
    PERMISSAO_FALHA_KEEP_ALIVE,
    PERMISSAO_REST_KEEP_ALIVE,
    PERMISSAO_IMEI_LIBERADO,
    PERMISSAO_IMEI_BLOQUEADO,
    PERMISSAO_CONFIG_RX_IP_ALTERADO,
    PERMISSAO_FALHA_PC,
    PERMISSAO_REST_PC,
    PERMISSAO_FALHA_CONEXAO,
    PERMISSAO_REST_CONEXAO,
    PERMISSAO_RESET_SISTEMA,
    PERMISSAO_CLIENTE_DESCONEC_SERV,
    PERMISSAO_IMEI_PENDENTE,
};

extern const TTabela<TEventosInternos, TColEventosInternos> TabelaEventosInternos;

// The code and the permission column of a kind.
TColEventosInternos ColunaCodigo(TTipoEventoInterno tipo);
TColEventosInternos ColunaPermissao(TTipoEventoInterno tipo);

}  // namespace dados
