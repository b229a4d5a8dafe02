/*
 * Describes one product's storage as a single constant record, built from small tables of block
 * ranges, bytes, user ranges and name fields. The code that uses the record gets it by reference,
 * so a change here needs no change of logic.
 */
#include "programmer/editors/ArmazenamentoZentra32.h"

#include <array>

namespace programador {

namespace {

// Of blocks 60-63 only the wireless options and times (60/1, 2, 5, 8) and the
// reporting-enable word (62/0-1) count as changes.
constexpr std::array kBlocosComparados = {TFaixaBlocos{0, 59}, TFaixaBlocos{64, 146}};
// Added to the two ranges above, this leaves bytes such as 60/0 and 60/3, and the whole of blocks
// 61 and 63, out of the comparison.
constexpr std::array kBytesComparados = {TByteBloco{60, 1}, TByteBloco{60, 2}, TByteBloco{60, 5},
                                         TByteBloco{60, 8}, TByteBloco{62, 0}, TByteBloco{62, 1}};

// The designed edits (users 01, 29-31) were made before the copies (02-28).
constexpr std::array kOrdemUsuarios = {TFaixaUsuarios{1, 1}, TFaixaUsuarios{29, 31}, TFaixaUsuarios{2, 28}};

constexpr std::array kNomes = {TColunasNomes{"ZONA%1_NOME", "edtIdentificacao%1", 32, 2},
                               TColunasNomes{"PGM%1_NOME", "edtNomePGM%1", 4, 1},
                               TColunasNomes{"PART%1_NOME", "edtNomeParticao%1", 4, 1}};

// The block ranges differ on purpose of use: `blocosArquivo` is 128, while the comparison reaches
// block 146. The temporary users 29-31 must stay the same here and in kOrdemUsuarios.
const TArmazenamento147 kArmazenamento{
    .produto = 160,
    .blocosArquivo = 128,
    .sufixoNome = "_Zentra32_v",
    .pasta = "Programação",
    .padraoNovo = "ProgramacaoPadrao_Zentra32_v4.0.txt",
    .prefixoPadrao = "ProgramacaoPadrao_Zentra32_v",
    .blocosEspelho = enlace::kBlocos,
    .blocosComparados = kBlocosComparados,
    .bytesComparados = kBytesComparados,
    .campoNome = "edtNomeCliente",
    .paginaCliente = 0,
    .paginaUsuarios = 2,
    .paginaOpcoes = 8,
    .primeiraConta = {25, 0},
    .contas = 4,
    .nomes = kNomes,
    .campoIMEI = "dbtxtIMEI",
    .senhaMestre = "edtSenhaComumMestre",
    .senhaInstalador = "edtSenhaComumInstalador",
    .senhaUsuario = "edtSenhaUsuarioComum%1",
    .ordemUsuarios = kOrdemUsuarios,
    .temporarios = {29, 31},
    .digitosSenha = {36, 2},
    .opcoesGerais = "gboxOpcoes_gerais",
    .bitSeisDigitos = 0,
};

}  // namespace

const TArmazenamento147& ArmazenamentoZentra32() { return kArmazenamento; }

}  // namespace programador
