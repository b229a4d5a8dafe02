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
