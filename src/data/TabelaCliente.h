#pragma once

#include "data/TTabela.h"

namespace dados {

class TDispositivo;

// The columns of CLIENTE, one row per device, in the order of the whole row.
enum class TColCliente {
    ID_PRODUTO,
    IMEI,
    MAC,
    NUMERO_DE_SERIE,
    CONTA_A,
    CONTA_B,
    CONTA_C,
    CONTA_D,
    CONTA_5,
    CONTA_6,
    CONTA_7,
    CONTA_8,
    CONTA_9,
    CONTA_10,
    CONTA_11,
    CONTA_12,
    CONTA_13,
    CONTA_14,
    CONTA_15,
    CONTA_16,
    STATUS,
    SITUACAO,
    NOME,
    TELEFONE,
    TIPO,
    VERSAO,
    TIMEOUT_KEEP_ALIVE_GPRS,
    TIMEOUT_KEEP_ALIVE_ETHERNET,
    TIMEOUT_DESCONECTAR,
    PGM1,
    PGM2,
    ENT1,
    ENT2,
    SIMCARD,
    DOWNLOAD,
    NIVEL_SINAL,
    PART_A,
    PART_B,
    PART_C,
    PART_D,
    PART_5,
    PART_6,
    PART_7,
    PART_8,
    PART_9,
    PART_10,
    PART_11,
    PART_12,
    PART_13,
    PART_14,
    PART_15,
    PART_16,
    SIRENE_A,
    PROBLEMA,
    SIRENE_B,
    SIRENE_C,
    SIRENE_D,
    SIRENE_5,
    SIRENE_6,
    SIRENE_7,
    SIRENE_8,
    SIRENE_9,
    SIRENE_10,
    SIRENE_11,
    SIRENE_12,
    SIRENE_13,
    SIRENE_14,
    SIRENE_15,
    SIRENE_16,
    PARTICIONADO,
    VIA,
    OPERADORA,
    FREQUENCIA,
    IP,
    FALHA_KEEP_ALIVE,
    INTERVALO_KEEP_ALIVE_GPRS,
    INTERVALO_KEEP_ALIVE_ETH,
    HAB_KEEP_ALIVE_AUT,
    IP_ORIGEM,
    ULTIMO_EVENTO,  // the last new-protocol event number, written on its own
    ID,             // a row number the database gives; no program reads it
};

// Named sets of CLIENTE columns. The whole row (TodaLinha) is the 79 columns
// from ID_PRODUTO to IP_ORIGEM.
namespace ConjuntoCliente {
// What the receiver writes of a device it holds: what the device reports
// (identity, type, version, accounts, states, link) and the marks the
// receiver keeps. Never the operator's columns: name, telephone, situation
// and the keep-alive settings.
inline constexpr unsigned Receptor = 1u << 1;
// The keep-alive supervision's marks: STATUS and FALHA_KEEP_ALIVE.
inline constexpr unsigned Supervisao = 1u << 2;
// The state columns of each family (see EstadoDaFamilia).
inline constexpr unsigned EstadoModulo = 1u << 3;
inline constexpr unsigned EstadoPainel4Particoes = 1u << 4;
inline constexpr unsigned EstadoPainel16Particoes = 1u << 5;
// The state columns that the console's device views show.
inline constexpr unsigned EstadoConsole = 1u << 6;
}  // namespace ConjuntoCliente

extern const TTabela<TDispositivo, TColCliente> TabelaCliente;

// The state columns a device's model writes after a status message, as the
// product catalogue names them; 0 for a model that has none.
unsigned EstadoDaFamilia(const TDispositivo& d);

}  // namespace dados
