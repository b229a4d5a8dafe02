/*
 * Checks, as a table, which transfer buttons the editor enables for a given link, set of received
 * blocks, loaded file and current page. Each row feeds EstadoBotoes one situation and compares the
 * whole result, so a rule changed for one button shows up in the rows where it matters. The block
 * marks come from the Zentra 32 member's own ranges, which keeps the rows valid if those ranges
 * grow.
 */
#include <gtest/gtest.h>

#include "programmer/editors/MembroZentra32.h"
#include "programmer/editors/TEstadoBotoes.h"

using namespace programador;

namespace {

// Builds the marks of a complete read: a block inside the ranges is marked, one outside stays
// unmarked, so a complete read does not mean that all kBlocos blocks arrived.
enlace::TMarcasBlocos Recebidos(std::span<const TFaixaBlocos> faixas) {
    enlace::TMarcasBlocos marcas{};
    for (int b = 0; b < enlace::kBlocos; ++b) marcas[b] = NaFaixa(faixas, b);
    return marcas;
}

}  // namespace

TEST(TEstadoBotoes, LinkFlagsAndMarksDecideTheButtons) {
    const TMembro147& membro = MembroZentra32();
    const auto todos = Recebidos(membro.habilitaEnviarTudo);
    auto quaseTodos = todos;
    // A single gap is enough to hold enviarTudo back: the row using this copy expects it off
    // although the link is up.
    quaseTodos[91] = 0;
    const enlace::TMarcasBlocos nenhum{};
    struct Caso {
        const char* nome;
        TFlagsEnlace flags;
        bool temEnlace;
        // Held by reference, so the mark arrays have to outlive the table; they are declared
        // before the loop for that.
        const enlace::TMarcasBlocos& recebidos;
        bool carregada;
        bool buffer;
        // ligado is the answer shared by receiving all, fetching the buffer and sending the date
        // and time. naPagina equals it except on the buffer page, where it is false: the relay row
        // has ligado true and naPagina false.
        bool ligado, enviarTudo, naPagina, diagnostico;
    };
    for (const Caso& c : {
             Caso{"off line", {}, false, todos, false, false, false, false, false, false},
             Caso{"cable, nothing read",
                  {.Conectado = true, .ModoCabo = true},
                  true,
                  nenhum,
                  false,
                  false,
                  true,
                  false,
                  true,
                  true},
             Caso{"cable, one block missing",
                  {.Conectado = true, .ModoCabo = true},
                  true,
                  quaseTodos,
                  false,
                  false,
                  true,
                  false,
                  true,
                  true},
             Caso{"Ethernet, all read",
                  {.Conectado = true, .ConectadoEthernet = true},
                  true,
                  todos,
                  false,
                  false,
                  true,
                  true,
                  true,
                  false},
             Caso{"relay on line, buffer page",
                  {.ConectadoRemoto = true},
                  true,
                  todos,
                  false,
                  true,
                  true,
                  true,
                  false,
                  false},
             Caso{"incompatible panel",
                  {.Conectado = true, .ModoCabo = true, .PainelIncompativel = true},
                  true,
                  todos,
                  false,
                  false,
                  false,
                  false,
                  false,
                  true},
             Caso{"thread without a flag", {}, true, todos, false, false, false, false, false, false},
             Caso{"file loaded off line", {}, false, nenhum, true, false, false, true, false, false},
         }) {
        const TEstadoBotoes e = EstadoBotoes(membro, c.flags, c.temEnlace, c.recebidos, c.carregada, c.buffer);
        // Depends on the link's presence alone: a thread without a flag still counts as on line
        // while its transfer buttons stay off.
        EXPECT_EQ(e.onLine, c.temEnlace) << c.nome;
        EXPECT_EQ(e.receberTudo, c.ligado) << c.nome;
        EXPECT_EQ(e.baixarBuffer, c.ligado) << c.nome;
        EXPECT_EQ(e.enviarDataHora, c.ligado) << c.nome;
        EXPECT_EQ(e.enviarTudo, c.enviarTudo) << c.nome;
        EXPECT_EQ(e.receberPagina, c.naPagina) << c.nome;
        EXPECT_EQ(e.enviarPagina, c.naPagina) << c.nome;
        EXPECT_EQ(e.enviarReporte, c.naPagina) << c.nome;
        EXPECT_EQ(e.bufferEventos, !c.buffer) << c.nome;
        // Follows cable mode, even with an incompatible panel; the Ethernet and relay rows expect
        // it off.
        EXPECT_EQ(e.diagnostico, c.diagnostico) << c.nome;
    }
}
