// The rights editor's strings, without windows.
#include <gtest/gtest.h>

#include "console/DireitosAcesso.h"
#include "console/TEdicaoAcessos.h"
#include "console/TPerfis.h"
#include "console/TabelaDireitos.h"

using namespace console;
using enum TGrupoPermissao;

namespace {

// 31 characters, one 'T' for each right. The same string serves as the access string and as either
// group's permission string.
const QString Todos = DireitosAcesso::Todos();

TEST(TEdicaoAcessosTest, EveryRightIsListedAtItsPositionUnderItsCategory) {
    ASSERT_EQ(Direitos().size(), DireitosAcesso::NumeroDeDireitos);
    // A right's number is its index in the access string, so a gap or swap in the table would make
    // a box change another right's character.
    for (int i = 0; i < Direitos().size(); ++i) EXPECT_EQ(Direitos()[i].numero, i);
    EXPECT_EQ(CategoriasDeDireitos(), (QList<QString>{"Configurações", "Controle de dispositivos", "Ferramentas"}));
    EXPECT_EQ(Direitos()[26].categoria, "Controle de dispositivos") << "26 to 30 join the devices' category";
}

// Refusing the governing right turns its group's boxes off for good: granted
// again, the boxes stay off until ticked.
TEST(TEdicaoAcessosTest, AGroupFollowsItsRight) {
    TEdicaoAcessos e(Todos, Todos, Todos);
    e.Alterna(TEdicaoAcessos::DireitoMonitorar);
    EXPECT_FALSE(e.Concedido(28));
    EXPECT_EQ(e.StringAcesso()[28], 'F');
    EXPECT_FALSE(e.GrupoHabilitado(Monitorar));
    EXPECT_EQ(e.StringPermissaoMonitorar(), "FFFFF" + QString(26, 'T')) << "only the five boxes' characters";
    EXPECT_EQ(e.StringPermissaoProgramador(), Todos) << "the other group is untouched";

    e.DefinePermissao(Monitorar, 2, true);
    EXPECT_FALSE(e.Permissao(Monitorar, 2)) << "a box of a refused group cannot be ticked";

    // Alterna flips the right, so this second call grants it again. The group is enabled but its
    // boxes keep the 'F' they got on refusal.
    e.Alterna(TEdicaoAcessos::DireitoMonitorar);
    EXPECT_TRUE(e.GrupoHabilitado(Monitorar));
    EXPECT_FALSE(e.Permissao(Monitorar, 0));
    e.DefinePermissao(Monitorar, 2, true);
    EXPECT_EQ(e.StringPermissaoMonitorar().left(5), "FFTFF");

    e.Alterna(TEdicaoAcessos::DireitoProgramador);
    EXPECT_EQ(e.StringPermissaoProgramador().left(1), "F");
}

TEST(TEdicaoAcessosTest, StringsAsTheEditorStartsFromThem) {
    TEdicaoAcessos vazio("", "", "");
    EXPECT_EQ(vazio.StringAcesso(), Todos);
    EXPECT_EQ(vazio.StringPermissaoMonitorar(), Todos);

    // A string shorter than the rights refuses the rest and grows when one is granted.
    TEdicaoAcessos curto(QString(20, 'T'), Todos, Todos);
    // Twenty characters cover rights 0 to 19, so 20 is the first one past the end and counts as
    // refused.
    EXPECT_FALSE(curto.Concedido(20));
    EXPECT_FALSE(curto.GrupoHabilitado(Programador));
    // The string passed in was all 'T': the constructor already applies the group rule, and the
    // governing right lies beyond the short string.
    EXPECT_EQ(curto.StringPermissaoProgramador()[0], 'F');
    curto.Alterna(30);
    // Granting right 30 pads positions 20 to 29 with 'F' and puts 'T' at 30, which gives 20 + 10 +
    // 1 = 31 characters.
    EXPECT_EQ(curto.StringAcesso(), QString(20, 'T') + QString(10, 'F') + "T");

    // A profile without a programmer string (older than the column) grants both groups.
    const TEdicaoAcessos antigo = TEdicaoAcessos::DoPerfil({"ANTIGO", Todos, "", "FFFFF"});
    EXPECT_EQ(antigo.StringPermissaoProgramador(), Todos);
    // The "FFFFF" stored in the profile is not used: without a programmer string both groups start
    // fully granted.
    EXPECT_EQ(antigo.StringPermissaoMonitorar(), Todos);
}

TEST(TEdicaoAcessosTest, ReleaseAndBlockAll) {
    TEdicaoAcessos e(QString(5, 'T'), QString(31, 'F'), QString(31, 'F'));
    // Unlike granting a governing right with Alterna, which leaves the boxes off, this ticks the
    // boxes of both groups too. It also extends the five-character access string to its full
    // length.
    e.LiberarTodos();
    EXPECT_EQ(e.StringAcesso(), Todos);
    EXPECT_EQ(e.StringPermissaoMonitorar().left(5), "TTTTT");
    EXPECT_EQ(e.StringPermissaoProgramador().left(1), "T");
    e.BloquearTodos();
    EXPECT_EQ(e.StringAcesso(), DireitosAcesso::Nenhum());
    EXPECT_EQ(e.StringPermissaoMonitorar().left(5), "FFFFF");
    EXPECT_EQ(e.StringPermissaoProgramador().left(1), "F");
}

}  // namespace
