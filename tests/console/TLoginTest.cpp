// Rights, users, profiles and login on a test database.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "MensagensGravadas.h"
#include "console/ConfereSenhas.h"
#include "console/DireitosAcesso.h"
#include "console/TLogin.h"
#include "console/TPerfis.h"
#include "console/TUsuarios.h"
#include "data/TAcessoBD.h"
#include "support/TestDatabase.h"

using namespace console;
using namespace dados;

namespace {

// Probes every position from -1 to 32, past both ends of the strings used, and lists those
// granted. Position -1 is granted whatever the text, even an empty one.
QList<int> concedidos(const QString& texto) {
    const DireitosAcesso direitos(texto);
    QList<int> lista;
    for (int i = -1; i < 33; ++i)
        if (direitos.Concede(i)) lista << i;
    return lista;
}

TEST(DireitosAcessoTest, ShortOrOddStringsRefuseWhatTheyDoNotGrant) {
    QList<int> vinte{-1};
    for (int i = 0; i < 20; ++i) vinte << i;
    EXPECT_EQ(concedidos(QString(20, 'T')), vinte);
    EXPECT_EQ(concedidos(""), QList<int>{-1});
    // Rights are read by position: 23 refusals and then a T grant only number 23. Positions past
    // the end are refused, and so is any character other than a capital T, as "t T" shows.
    EXPECT_EQ(concedidos(QString(23, 'F') + "T"), (QList<int>{-1, 23}));
    EXPECT_EQ(concedidos("t T"), (QList<int>{-1, 2}));
}

class TLoginTest : public ::testing::Test {
protected:
    void SetUp() override { db.useForAccessObject(); }
    TAcessoBD& acesso() { return TAcessoBD::getInstance(); }
    // Looks the login up exactly as given, so callers pass it in capitals, the form in which it is
    // stored.
    TClientDataSet usuario(const QString& login) {
        return acesso().ExecutaLeitura("select * from USUARIO where LOGIN = ?", {login});
    }

    testsupport::TestDatabase db;
    MensagensGravadas mensagens;
};

TEST_F(TLoginTest, TheMasterIsTheFirstUserAndHoldsEveryRight) {
    TUsuarios usuarios(acesso());
    ASSERT_TRUE(usuarios.Vazio());
    // The quote in the password must get through the insert like any other character.
    const TEstadoLogin estado = TLogin(acesso()).CadastraMestre("Chefe", "chefe", "Se'nha");
    EXPECT_TRUE(estado.mestre);
    EXPECT_EQ(estado.acesso, DireitosAcesso::Todos());

    const TClientDataSet linha = usuario("CHEFE");
    ASSERT_EQ(linha.RecordCount(), 1);
    EXPECT_EQ(linha.Inteiro(0, "ID"), 1);
    EXPECT_EQ(linha.Texto(0, "ACESSO"), DireitosAcesso::Todos());
    // The column holds 32 hexadecimal digits in capitals, not the password as typed.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(linha.Texto(0, "SENHA")).hasMatch());
    EXPECT_FALSE(usuarios.Vazio());
}

TEST_F(TLoginTest, LoginMatchesAnyCaseOfTheLoginButOnlyTheExactPassword) {
    TLogin login(acesso());
    login.CadastraMestre("Chefe", "Chefe", "Segredo");
    EXPECT_TRUE(login.Entra("cHEFE", "Segredo").has_value());
    EXPECT_FALSE(login.Entra("chefe", "segredo").has_value());
    // The text is compared as one password, quotes included, so it cannot change the condition of
    // the query.
    EXPECT_FALSE(login.Entra("chefe", "Segredo' or '1'='1").has_value());
}

TEST_F(TLoginTest, TheMasterFlagFollowsEachLoginAndAMissingProfileRefusesEverything) {
    TLogin login(acesso());
    login.CadastraMestre("Chefe", "chefe", "1");
    TPerfis perfis(acesso());
    // The profile is created in small letters and the user below refers to it in capitals; both
    // must meet for ana to get her rights.
    ASSERT_TRUE(perfis.Cria({"relatorios", QString(23, 'F') + "T", "", ""}, mensagens));
    TUsuarios usuarios(acesso());
    ASSERT_TRUE(usuarios.Cria({0, "ana", "Ana", "RELATORIOS"}, "2", "", mensagens));
    // No profile called SUMIDO is created, yet the user is accepted; the gap shows only at login.
    ASSERT_TRUE(usuarios.Cria({0, "rui", "Rui", "SUMIDO"}, "3", "", mensagens));

    EXPECT_TRUE(login.Entra("chefe", "1")->mestre);
    // The same TLogin object has just let the master in, so this checks that the flag is not
    // carried over to the next user.
    const TEstadoLogin ana = *login.Entra("ana", "2");
    EXPECT_FALSE(ana.mestre);
    EXPECT_EQ(concedidos(ana.acesso), (QList<int>{-1, DireitosAcesso::Relatorio}));
    EXPECT_EQ(ana.permissaoProgramador, DireitosAcesso::Todos());  // a profile older than the column
    EXPECT_EQ(ana.permissaoMonitorar, DireitosAcesso::Todos());

    const TEstadoLogin rui = *login.Entra("rui", "3");
    EXPECT_FALSE(rui.mestre);
    // An empty permission in an existing profile grants everything, but a missing profile must
    // grant nothing beyond position -1 in all three texts.
    for (const QString& texto : {rui.acesso, rui.permissaoProgramador, rui.permissaoMonitorar})
        EXPECT_EQ(concedidos(texto), QList<int>{-1});
}

TEST_F(TLoginTest, UsersKeepUniqueLoginsAndTheMasterRowStays) {
    TLogin(acesso()).CadastraMestre("Chefe", "chefe", "1");
    TUsuarios usuarios(acesso());
    ASSERT_TRUE(usuarios.Cria({0, "ana", "Ana", "P"}, "2", "TT", mensagens));
    // Logins that differ only in case count as the same, so ANA clashes with ana.
    EXPECT_FALSE(usuarios.Cria({0, "ANA", "Outra", "P"}, "3", "TT", mensagens));
    EXPECT_EQ(mensagens.erros, QStringList{"Login já cadastrado!"});

    EXPECT_EQ(usuarios.Lista(true).size(), 2);
    const QList<TUsuario> outros = usuarios.Lista(false);
    ASSERT_EQ(outros.size(), 1);
    TUsuario ana = outros.first();
    ana.nome = "Ana Maria";
    // Atualiza saves the name but not the login: the row is still found under ANA, and ana still
    // logs in with the new password.
    ana.login = "mudou";
    usuarios.Atualiza(ana);
    usuarios.AlteraSenha(ana.id, "novo");
    EXPECT_EQ(usuario("ANA").Texto(0, "NOME"), "Ana Maria");
    EXPECT_TRUE(TLogin(acesso()).Entra("ana", "novo").has_value());

    EXPECT_FALSE(usuarios.Apaga(TUsuarios::IdMestre, mensagens));
    // The master row is refused before the confirmation is asked, so no question may have been
    // recorded.
    EXPECT_TRUE(mensagens.perguntas.isEmpty());
    EXPECT_TRUE(usuarios.Apaga(ana.id, mensagens));
    EXPECT_EQ(mensagens.perguntas, QStringList{"Deseja mesmo excluir esse registro?"});
    EXPECT_EQ(usuarios.Lista(true).size(), 1);
}

TEST_F(TLoginTest, ProfilesKeepUniqueNamesAndOneInUseStays) {
    TPerfis perfis(acesso());
    ASSERT_TRUE(perfis.Cria({"operador", "", "", ""}, mensagens));
    EXPECT_FALSE(perfis.Cria({"Operador", "", "", ""}, mensagens));
    EXPECT_EQ(mensagens.erros, QStringList{"Nome já cadastrado!"});
    // Access left empty at creation reads back as every right.
    EXPECT_EQ(perfis.Le("OPERADOR")->acesso, DireitosAcesso::Todos());

    perfis.Atualiza({"OPERADOR", "FT", "TF", "FF"});
    EXPECT_EQ(perfis.Le("OPERADOR")->permissaoMonitorar, "FF");

    TUsuarios(acesso()).Cria({0, "ana", "Ana", "OPERADOR"}, "1", "", mensagens);
    // Drops the message about the repeated name, so the next check sees only the one about the
    // profile in use.
    mensagens.erros.clear();
    EXPECT_FALSE(perfis.Apaga("OPERADOR", mensagens));
    EXPECT_EQ(mensagens.erros, QStringList{"Exite um usuário com esse perfil!"});
    // With no user left holding the profile, the same call that was refused above must succeed.
    acesso().ExecutaSQL("delete from USUARIO");
    EXPECT_TRUE(perfis.Apaga("OPERADOR", mensagens));
    EXPECT_TRUE(perfis.Lista().isEmpty());
}

}  // namespace

namespace {

// An empty result means the passwords can be used. Both fields empty gives its own message, one
// empty counts as different, and the comparison respects case.
TEST(ConfereSenhasTest, BothEmptyOneEmptyDifferentAndEqual) {
    EXPECT_EQ(ConfereSenhas("", ""), "Preencha todos os campos!");
    EXPECT_EQ(ConfereSenhas("abc", ""), "As senhas estão diferentes!");
    EXPECT_EQ(ConfereSenhas("abc", "ABC"), "As senhas estão diferentes!");
    EXPECT_EQ(ConfereSenhas("abc", "abc"), "");
}

}  // namespace
