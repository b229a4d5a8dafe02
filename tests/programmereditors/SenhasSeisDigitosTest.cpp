#include <gtest/gtest.h>

#include "EnlaceSimulado.h"
#include "FixtureZentra32.h"
#include "campos/TMotorCampos.h"

using namespace programador;
using enlace::Posicao;

// A panel in six-digit mode keeps its passwords through a read and a write:
// the passwords are shown and written back six digits wide.
TEST(SenhasSeisDigitos, LeituraEEscritaGuardamOsSeisDigitos) {
    EnlaceSimulado e;
    Fixture(sim::SimPainelProgramacao::Modo::ComTag, e.painel.imagem);
    for (int p : {Posicao(32, 3), Posicao(36, 0)}) {
        e.painel.imagem[p] = 0x12;
        e.painel.imagem[p + 1] = 0x34;
        e.painel.imagem[p + 2] = 0x56;
    }
    const auto esperado = e.painel.imagem;
    ASSERT_TRUE(e.editor.receberTudo());
    e.roda();
    auto& m = e.modelo.motor();
    EXPECT_EQ(e.modelo.digitosSenha(), 6);
    EXPECT_EQ(m.vista("edtSenhaUsuarioComum01").largura, 6);
    EXPECT_EQ(m.texto("edtSenhaUsuarioComum01"), "123456");
    for (int i = Posicao(32, 0); i < Posicao(37, 0); ++i) EXPECT_EQ(e.estado.MatrizPC[i], esperado[i]) << i;

    m.altera("edtSenhaUsuarioComum02", "654321");
    e.blocos(0xCA);
    ASSERT_TRUE(e.editor.enviarPagina(2));
    e.roda();
    EXPECT_EQ(e.blocos(0xCA), QList<int>{32});
    EXPECT_EQ(e.painel.imagem[Posicao(32, 8)], 0x21);
    EXPECT_EQ(e.painel.imagem[Posicao(32, 5)], 0x56);
}

// "Senhas de 6 dígitos" shows the installer password's third byte at every
// display, whatever the option bit holds; showing writes no byte, a user's
// tick does.
TEST(SenhasSeisDigitos, CaixaSegueOTerceiroByteDoInstaladorSemGravar) {
    struct Caso {
        quint8 terceiro;
        quint8 opcoes;  // the panel's option byte, contrary to the mode
        bool marcada;
    };
    for (const Caso& c : {Caso{0x56, 0x00, true}, Caso{0xFF, 0xFF, false}}) {
        SCOPED_TRACE(c.terceiro);
        EnlaceSimulado e;
        Fixture(sim::SimPainelProgramacao::Modo::ComTag, e.painel.imagem);
        e.painel.imagem[Posicao(36, 2)] = c.terceiro;
        e.painel.imagem[Posicao(23, 0)] = c.opcoes;
        e.painel.imagem[Posicao(23, 1)] = c.opcoes;
        const auto esperado = e.painel.imagem;
        ASSERT_TRUE(e.editor.receberTudo());
        e.roda();
        auto& m = e.modelo.motor();
        EXPECT_EQ(bool(m.valor("gboxOpcoes_gerais").toInt() & 1), c.marcada);
        e.modelo.exibe(8);
        EXPECT_EQ(bool(m.valor("gboxOpcoes_gerais").toInt() & 1), c.marcada) << "the options page shown again";
        for (int i = Posicao(23, 0); i < Posicao(24, 0); ++i) EXPECT_EQ(e.estado.MatrizPC[i], esperado[i]) << i;

        // The user clicks the box twice: each click writes the bit, so the
        // image ends holding the mode shown; the other bits stay.
        const int mostrado = m.valor("gboxOpcoes_gerais").toInt();
        m.altera("gboxOpcoes_gerais", mostrado ^ 1);
        EXPECT_EQ(bool(e.estado.MatrizPC[Posicao(23, 1)] & 1), !c.marcada);
        m.altera("gboxOpcoes_gerais", mostrado);
        EXPECT_EQ(e.estado.MatrizPC[Posicao(23, 1)], (esperado[Posicao(23, 1)] & ~1) | int(c.marcada))
            << "a click writes the option bit";
        EXPECT_EQ(e.estado.MatrizPC[Posicao(23, 0)], esperado[Posicao(23, 0)]);
    }
}
