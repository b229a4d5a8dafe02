#pragma once

#include <array>

#include "campos/TCampo.h"

namespace campos {

// The lists whose items store codes rather than their index, shared by the
// editors' tables. A list that an editor gates (items added above a firmware
// version) is that editor's own.

inline constexpr std::array kDigitoCoacao = {
    TItem{"Nenhum", 15}, TItem{"0", 0}, TItem{"1", 1}, TItem{"2", 2}, TItem{"3", 3}, TItem{"4", 4},
    TItem{"5", 5},       TItem{"6", 6}, TItem{"7", 7}, TItem{"8", 8}, TItem{"9", 9},
};

inline constexpr std::array kNumeroParticoes = {TItem{"1", 1}, TItem{"2", 2}, TItem{"3", 3}, TItem{"4", 4}};

inline constexpr std::array kZonaTeclado = {
    TItem{"Desabilitada", 0},
    TItem{"1", 1},
    TItem{"2", 2},
    TItem{"3", 3},
    TItem{"4", 4},
    TItem{"5", 5},
    TItem{"6", 6},
    TItem{"7", 7},
    TItem{"8", 8},
    TItem{"9", 9},
    TItem{"10", 10},
    TItem{"11", 11},
    TItem{"12", 12},
    TItem{"13", 13},
    TItem{"14", 14},
    TItem{"15", 15},
    TItem{"16", 16},
    TItem{"17", 17},
    TItem{"18", 18},
    TItem{"19", 19},
    TItem{"20", 20},
    TItem{"21", 21},
    TItem{"22", 22},
    TItem{"23", 23},
    TItem{"24", 24},
    TItem{"25", 25},
    TItem{"26", 26},
    TItem{"27", 27},
    TItem{"28", 28},
    TItem{"29", 29},
    TItem{"30", 30},
    TItem{"31", 31},
    TItem{"32", 32},
};

inline constexpr std::array kSupervisaoSemFio = {TItem{"1", 1}, TItem{"3", 3}, TItem{"5", 5}, TItem{"30", 30}};

inline constexpr std::array kSonoSemFio = {
    TItem{"1", 1}, TItem{"2", 2}, TItem{"3", 3}, TItem{"4", 4}, TItem{"5", 5},
    TItem{"6", 6}, TItem{"7", 7}, TItem{"8", 8}, TItem{"9", 9}, TItem{"10", 10},
};

// Sensor sensitivity: bits 3-5 of the zone's first attribute byte.
inline constexpr int kMascaraSensibilidade = 0x38;
inline constexpr std::array kSensibilidade = {TItem{"Mínima", 1}, TItem{"Média", 2}, TItem{"Máxima", 4}};

// Radio channels 1 to 13 store 0 to 12.
inline constexpr std::array kCanalRadio = {
    TItem{"1", 0}, TItem{"2", 1}, TItem{"3", 2},  TItem{"4", 3},   TItem{"5", 4},   TItem{"6", 5},   TItem{"7", 6},
    TItem{"8", 7}, TItem{"9", 8}, TItem{"10", 9}, TItem{"11", 10}, TItem{"12", 11}, TItem{"13", 12},
};

// Remote-control keys: one nibble each (key 1 the low nibble of the group's
// address + 1, key 2 its high nibble, key 3 and 4 those of the address). The
// PGM items only where there are PGMs (the Zentra 20 3.0, product 161).
inline constexpr std::array kProdutoComPGM = {161};
inline constexpr std::array kComPGM = {TPortao{.produtos = kProdutoComPGM}};
inline constexpr std::array kTeclaControleRemoto = {
    TItem{"Armar/desarmar part. A", 0},
    TItem{"Armar/desarmar part. B", 1},
    TItem{"Armar e desarmar total", 4},
    TItem{"Acionar/desacionar PGM 1", 5, kComPGM},
    TItem{"Acionar/desacionar PGM 2", 6, kComPGM},
    TItem{"Acionar/desacionar PGM 3", 7, kComPGM},
    TItem{"Acionar/desacionar PGM 4", 8, kComPGM},
    TItem{"Acionar Pânico", 9},
};

// Zentra 20/8 3.0 PGM functions: the two-digit code that opens the item, in
// decimal; the fence item from version 0x35, the zone triggers from 0x36.
inline constexpr std::array kDesde35 = {TPortao{.versaoMinima = 0x35}};
inline constexpr std::array kDesde36 = {TPortao{.versaoMinima = 0x36}};
inline constexpr std::array kFuncaoPGM30 = {
    TItem{"00 - DESABILITADA", 0},
    TItem{"01 - Aciona junto com a sirene", 1},
    TItem{"02 - Sirene para Partição B", 2},
    TItem{"05 - Aciona junto com o arme total", 5},
    TItem{"06 - Aciona junto com o arme da partição A", 6},
    TItem{"07 - Aciona junto com o arme da partição B", 7},
    TItem{"10 - Aciona quando houver problema no sistema", 10},
    TItem{"11 - Aciona e desaciona no horário programado", 11},
    TItem{"12 - Com retenção acionada pelo usuário", 12},
    TItem{"13 - Sem retenção acionada pelo usuário", 13},
    TItem{"14 - Aciona quando ronda ok", 14},
    TItem{"15 - Aciona na falha de ronda", 15},
    TItem{"16 - Aciona no disparo de qualquer zona ", 16},
    TItem{"17 - Aciona no disparo da zona 1", 17},
    TItem{"18 - Aciona para armar/desarmar eletrificador", 18, kDesde35},
    TItem{"19 - Aciona no disparo da Zona 2", 19, kDesde36},
    TItem{"20 - Aciona no disparo da Zona 3", 20, kDesde36},
    TItem{"21 - Aciona no disparo da Zona 4", 21, kDesde36},
};

// 70-block zone types (the "Ronda" and "24 horas pânico" items come with
// the layouts that have them).
inline constexpr std::array kTipoZona70 = {
    TItem{"DESABILITADA", 0},
    TItem{"Imediata", 16},
    TItem{"Tempo de ent. e saída 1", 17},
    TItem{"Tempo de ent. e saída 2", 18},
    TItem{"Seguidora ", 19},
    TItem{"24 horas", 20},
    TItem{"Ronda", 21},
    TItem{"24 horas pânico", 22},
};

// 70-block PGM functions: the item's leading number in packed decimal.
inline constexpr std::array kFuncaoPGM70 = {
    TItem{"00 - DESABILITADA", 0x00},
    TItem{"01 - Aciona junto com a sirene", 0x01},
    TItem{"02 - Sirene para partição B", 0x02},
    TItem{"03 - Aciona junto com o arme total", 0x03},
    TItem{"04 - Aciona junto com o arme da partição A", 0x04},
    TItem{"05 - Aciona junto com o arme da partição B", 0x05},
    TItem{"06 - Aciona quando houver problema no sistema", 0x06},
    TItem{"07 - Aciona e desaciona no horário programado", 0x07},
    TItem{"08 - Com retenção acionada pelo usuário", 0x08},
    TItem{"09 - Sem retenção acionada pelo usuário", 0x09},
    TItem{"10 - Aciona no disparo de qualquer zona", 0x10},
    TItem{"11 - Aciona no disparo da zona 1", 0x11},
    TItem{"12 - Aciona no disparo da zona 2", 0x12},
    TItem{"13 - Aciona no disparo da zona 3", 0x13},
    TItem{"14 - Aciona no disparo da zona 4", 0x14},
    TItem{"15 - Aciona no disparo da zona 5", 0x15},
    TItem{"16 - Aciona no disparo da zona 6", 0x16},
    TItem{"17 - Aciona no disparo da zona 7", 0x17},
    TItem{"18 - Aciona no disparo da zona 8", 0x18},
    TItem{"19 - Aciona no disparo da zona 9", 0x19},
    TItem{"20 - Aciona quando ronda ok", 0x20},
    TItem{"21 - Aciona na falha de ronda", 0x21},
};

// The T520 Ethernet module's lists over bits of 48:3 and 58:0; each list
// changes only its own bits.
inline constexpr int kMascaraEnvioConta = 0x10;
inline constexpr std::array kEnvioConta = {TItem{"painel de alarme", 1}, TItem{"módulo T520 Ethernet", 0}};
inline constexpr int kMascaraOpcoesDePGM = 0x03;
inline constexpr std::array kOpcoesDePGM = {TItem{"acionar na presença de linha telefônica", 0},
                                            TItem{"por comando via software", 1},
                                            TItem{"para supervisão do painel", 2}};
inline constexpr int kMascaraRetencaoPGM = 0x20;
inline constexpr std::array kRetencaoPGM = {TItem{"sem retenção", 1}, TItem{"com retenção", 0}};
inline constexpr int kMascaraPrioridade = 0x08;
inline constexpr std::array kPrioridadeComunic = {TItem{"Ethernet", 0}, TItem{"GPRS", 1}};
inline constexpr int kMascaraModoEnvio = 0x04;
inline constexpr std::array kModoEnvio = {TItem{"Simples", 0}, TItem{"Duplo", 1}};

}  // namespace campos
