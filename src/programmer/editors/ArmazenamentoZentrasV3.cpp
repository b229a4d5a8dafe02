/*
 * Builds the storage records of two products from one function, so that pages, fields, user ranges
 * and compared bytes are written once and only the product number and the file and folder names
 * differ. The accessor then picks a record by product number.
 */
#include "programmer/editors/ArmazenamentoZentrasV3.h"

#include <array>

namespace programador {

namespace {

// Of blocks 60-63 only 60/1, 2, 5, 8 and the reporting-enable word (62/0-1)
// count as changes.
constexpr std::array kBlocosComparados = {TFaixaBlocos{0, 59}, TFaixaBlocos{64, 146}};
// Each pair is a block and a byte in it: {60, 5} is 60/5. Bytes of blocks 60-63 not listed here,
// such as 62/2, make no change.
constexpr std::array kBytesComparados = {TByteBloco{60, 1}, TByteBloco{60, 2}, TByteBloco{60, 5},
                                         TByteBloco{60, 8}, TByteBloco{62, 0}, TByteBloco{62, 1}};

// The designed edits (users 01, 96-98) were made before the copies (02-95).
constexpr std::array kOrdemUsuarios = {TFaixaUsuarios{1, 1}, TFaixaUsuarios{96, 98}, TFaixaUsuarios{2, 95}};

// The communication codes and the box that unlocks them go with the passwords.
constexpr std::array<const char*, 3> kTravados = {"edtCodPainel", "edtCodPC", "chkAlterarCodigos"};

constexpr std::array kNomes = {TColunasNomes{"ZONA%1_NOME", "edtIdentificacao%1", 32, 2},
                               TColunasNomes{"PGM%1_NOME", "edtNomePGM%1", 4, 1},
                               TColunasNomes{"PART%1_NOME", "edtNomeParticao%1", 4, 1}};

// What both products share; the names of files and folders are each product's.
constexpr TArmazenamento147 Armazenamento(int produto, const char* sufixo, const char* pasta, const char* padraoNovo,
                                          const char* prefixoPadrao) {
    // Designated initializers must follow the order in which the members are declared, so a new
    // field goes in its declared place. A value changed here changes for both products.
    return {
        .produto = produto,
        .blocosArquivo = enlace::kBlocos,
        .sufixoNome = sufixo,
        .pasta = pasta,
        .padraoNovo = padraoNovo,
        .prefixoPadrao = prefixoPadrao,
        .blocosEspelho = enlace::kBlocos,
        .blocosComparados = kBlocosComparados,
        .bytesComparados = kBytesComparados,
        .campoNome = "edtNomeCliente",
        .paginaCliente = 0,
        .paginaUsuarios = 2,
        .paginaOpcoes = 7,
        .primeiraConta = {25, 0},
        .contas = 2,
        .nomes = kNomes,
        .campoIMEI = "dbtxtIMEI",
        .senhaMestre = "edtSenhaComumMestre",
        .senhaInstalador = "edtSenhaComumInstalador",
        .senhaUsuario = "edtSenhaUsuarioComum%1",
        .ordemUsuarios = kOrdemUsuarios,
        .temporarios = {96, 98},
        .digitosSenha = {36, 2},
        .opcoesGerais = "gboxOpcoes_gerais",
        .bitSeisDigitos = 0,
        .travadosComSenhas = kTravados,
    };
}

// The suffix ends in "_v" because the version and ".txt" follow it in a proposed name: version
// byte 0x50 gives "_Zentra20_v5.0.txt", the ending that `padraoNovo` has too.
const TArmazenamento147 kZentra20 =
    Armazenamento(161, "_Zentra20_v", "Programação/Zentra 20 Orvel", "ProgramacaoPadrao_Zentra20_v5.0.txt",
                  "ProgramacaoPadrao_Zentra20_v");
const TArmazenamento147 kZentra8 = Armazenamento(162, "_Zentra8_v", "Programação/Zentra 8 Orvel",
                                                 "ProgramacaoPadrao_Zentra8_v4.0.txt", "ProgramacaoPadrao_Zentra8_v");

}  // namespace

// Only 162 selects kZentra8; 161 and any other number get kZentra20, with no error.
const TArmazenamento147& ArmazenamentoZentrasV3(int produto) { return produto == 162 ? kZentra8 : kZentra20; }

}  // namespace programador
