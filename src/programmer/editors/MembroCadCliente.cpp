/*
 * Chooses between two constant descriptions of the editor that differ only in the connect menu and
 * its caption. Both are built at compile time by one function, so the rest cannot drift apart. The
 * caller passes a product number and gets a reference to the matching one.
 */
#include "programmer/editors/MembroCadCliente.h"

#include <array>

namespace programador {

namespace {

constexpr std::array kProdutos = {4, 5, 6, 30, 43};
constexpr std::array kHabilitaEnviarTudo = {TFaixaBlocos{0, 63}};
constexpr std::array kConexoesFone = {EConexao::Modem, EConexao::Retorno, EConexao::Serial};
constexpr std::array kConexoesCabo = {EConexao::Serial};
constexpr int kProdutoSemLinha = 6;

// conexoes is kept as a span, so it must refer to a static array.
constexpr TMembro147 Membro(std::span<const EConexao> conexoes, const char* legenda) {
    return {
        .classe = "TfrmCadCliente",
        .produtos = kProdutos,
        .paginas = {},
        .paginaBuffer = 9,
        .paginaSempreLida = -1,
        .paginaSemFio = -1,
        .nuncaEnviados = {},
        .nuncaEnviadosAte34 = {},
        .foraDoEnviarTudo = {},
        .habilitaEnviarTudo = kHabilitaEnviarTudo,
        .ultimoComparado = 69,
        .blocoIdentidade = 62,
        .menuConectar = conexoes,
        .legendaConectar = legenda,
        .telefone = {.telefone = "dbEdtTelPainel", .codigoPC = "dbEdtCodPC", .codigoPainel = "dbEdtCodPainel"},
    };
}

constexpr TMembro147 kComFone = Membro(kConexoesFone, "Conectar");
constexpr TMembro147 kSoCabo = Membro(kConexoesCabo, "Conectar via serial");

}  // namespace

// Only 6 is told apart; any other number, even one absent from kProdutos, gets the telephone menu.
const TMembro147& MembroCadCliente(int produto) { return produto == kProdutoSemLinha ? kSoCabo : kComFone; }

}  // namespace programador
