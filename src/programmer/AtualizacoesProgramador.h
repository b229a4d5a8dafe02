#pragma once

#include <QString>
#include <span>

namespace programador {

// What the panel programmer adds to an older KRV2.fdb at start, the same as
// db/programador/upgrade.sql and the factory data.

// The table SENSOR as it is created when missing.
extern const char* const kCriaTabelaSensor;

// A column of a later release: added, with this type, when the table lacks it.
struct TColunaNova {
    const char* tabela;
    const char* coluna;
    const char* tipo;
};
// The fifty columns, in the order they are added (the last two, of CONFIG,
// after the factory data).
std::span<const TColunaNova> ColunasNovas();
inline constexpr int kColunasAntesDosDadosDeFabrica = 48;
// "ALTER TABLE <tabela> ADD <coluna> <tipo>".
QString ScriptColuna(const TColunaNova& coluna);

// A factory default programming: PROG_PADRAO's NOME, PADRAO, the version
// range that chooses its image, and PRODUTO.
struct TProgramacaoFabrica {
    const char* nome;
    const char* padrao;
    const char* versoes;
    int produto;
};
std::span<const TProgramacaoFabrica> ProgramacoesFabrica();

// A modem profile: MODEMS' NOME_MODEM and STRING_CONFIG.
struct TModemFabrica {
    const char* nome;
    const char* configuracao;
};
std::span<const TModemFabrica> ModemsFabrica();

}  // namespace programador
