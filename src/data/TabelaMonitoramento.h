/*
 * Gives the columns of MONITORAMENTO typed identifiers and declares the table object that ties
 * them to TMonitoramento, for which a forward declaration is enough here.
 */
#pragma once

#include "data/TTabela.h"

namespace dados {

class TMonitoramento;

// The columns of MONITORAMENTO (one row).
enum class TColMonitoramento {
    PORTA_SERIAL,
    COMUNICACAO_ATIVADA,
    NUM_RECEPTORA,
    GRUPO_RECEPTORA,
    BAUDRATE,
    DATABITS,
    STOPBIT,
    PARIDADE,
    PROTOCOLO,
    FORMATO_DATA_MCDI,
    SOFTWARE_SSM,
    FREQ_HEARTBEAT,
    FREQ_HEARTBEAT_APOS_FALHA,
    NUM_TENTATIVAS_HEARTBEAT,
    CARACTERE_RESPOSTA,
};

extern const TTabela<TMonitoramento, TColMonitoramento> TabelaMonitoramento;

}  // namespace dados
