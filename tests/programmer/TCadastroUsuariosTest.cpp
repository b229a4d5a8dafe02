/*
 * Runs user registration, login, password reset and permissions against a real database. Rows go
 * in either through TCadastroUsuarios, which hashes passwords and answers, or through
 * linhaSimples, which stores them plain; coluna reads the table directly to show what was really
 * written. The last test covers the widening of older columns that must come before hashes can be
 * stored in them.
 */
#include <gtest/gtest.h>

#include "data/TAcessoBD.h"
#include "programmer/AlargaColunasUsuarios.h"
#include "programmer/Permissoes.h"
#include "programmer/SenhaProtegida.h"
#include "programmer/TCadastroUsuarios.h"
#include "support/TestDatabase.h"

using namespace programador;
using testsupport::TestDatabase;

namespace {

// Passed to the class under test, so the hashes it writes also use this low count.
constexpr int kPoucas = 1000;

class TCadastroUsuariosTest : public ::testing::Test {
protected:
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TCadastroUsuarios usuarios{acesso, kPoucas};

    // A row written as an older program left it: password and answer plain.
    int linhaSimples(const QString& nome, const QString& senha, const QVariant& permissoes,
                     const QString& ativo = "S") {
        // The key is drawn before the insert so that it can be returned to the test.
        const int id =
            acesso.ExecutaLeitura("select gen_id(GEN_USUARIOS_ID, 1) as ID from RDB$DATABASE").Inteiro(0, "ID");
        // The question and the answer are fixed, and the reset tests rely on 'Time favorito?' and
        // 'azul'.
        acesso.ExecutaSQL(
            "insert into USUARIOS (ID_USER, NOME_USUARIO, SENHA, PERGUNTA, RESPOSTA, PERMISSOES, ATIVO) "
            "values (?, ?, ?, 'Time favorito?', 'azul', ?, ?)",
            {id, nome, senha, permissoes, ativo});
        return id;
    }
    QString coluna(int id, const QString& nome) {
        return acesso.ExecutaLeitura("select " + nome + " from USUARIOS where ID_USER = ?", {id}).Texto(0, nome);
    }
};

TEST_F(TCadastroUsuariosTest, LoginTable) {
    linhaSimples("ana", "1234", "011");
    linhaSimples("bia", "1234", "111", "N");
    // A null that still carries the string type, so the column is stored as NULL and not as empty
    // text.
    linhaSimples("caio", "1234", QVariant(QMetaType::fromType<QString>()));
    // Spaces around the name are dropped, but its case counts, and the password is compared
    // exactly, including a trailing space. An inactive user is told apart from a wrong password,
    // and NULL permissions come back as empty text.
    struct Caso {
        const char* nome;
        const char* senha;
        EResultadoLogin esperado;
        const char* permissoes;
    } casos[] = {
        {"  ana  ", "1234", EResultadoLogin::Entrou, "011"},     {"ana", "1234 ", EResultadoLogin::SenhaIncorreta, ""},
        {"ana", "4321", EResultadoLogin::SenhaIncorreta, ""},    {"ANA", "1234", EResultadoLogin::UsuarioIncorreto, ""},
        {"zeca", "1234", EResultadoLogin::UsuarioIncorreto, ""}, {"bia", "1234", EResultadoLogin::Inativo, ""},
        {"caio", "1234", EResultadoLogin::Entrou, ""},
    };
    // The order matters: the first row logs ana in and turns her plain password into a hash, so
    // her later rows are checked against the hash.
    for (const Caso& c : casos) {
        const TLogin login = usuarios.Entra(c.nome, c.senha);
        EXPECT_EQ(login.resultado, c.esperado) << c.nome << "/" << c.senha;
        EXPECT_EQ(login.permissoes, c.permissoes) << c.nome;
    }
}

TEST_F(TCadastroUsuariosTest, PlainPasswordLogsInOnceAndIsThenAHash) {
    const int id = linhaSimples("ana", "1234", "011");
    ASSERT_EQ(usuarios.Entra("ana", "1234").resultado, EResultadoLogin::Entrou);
    const QString guardada = coluna(id, "SENHA");
    EXPECT_TRUE(EstaProtegida(guardada));
    EXPECT_EQ(usuarios.Entra("ana", "1234").resultado, EResultadoLogin::Entrou);
    // The stored text itself must not work as a password; otherwise reading the table would be
    // enough to log in.
    EXPECT_EQ(usuarios.Entra("ana", guardada).resultado, EResultadoLogin::SenhaIncorreta);
}

TEST_F(TCadastroUsuariosTest, NullPermissionsAllowNothingAfterALogin) {
    linhaSimples("caio", "1234", QVariant(QMetaType::fromType<QString>()));
    const QString permissoes = usuarios.Entra("caio", "1234").permissoes;
    // An empty string after a login denies all three permissions, while the value used when there
    // is no login grants them.
    for (EPermissao p : {EPermissao::Configuracoes, EPermissao::SenhasClientes, EPermissao::DesarmarPainel}) {
        EXPECT_FALSE(Permitido(permissoes, p));
        EXPECT_TRUE(Permitido(kPermissoesSemLogin, p));
    }
    // Each permission is one character position. DesarmarPainel is the third, so "001" grants it,
    // and "01" is too short and counts as denied.
    EXPECT_TRUE(Permitido("001", EPermissao::DesarmarPainel));
    EXPECT_FALSE(Permitido("01", EPermissao::DesarmarPainel));
}

TEST_F(TCadastroUsuariosTest, FirstUserGetsEveryPermissionAndHashedSecrets) {
    EXPECT_TRUE(usuarios.Vazio());
    // An absent id asks for a new user. The first one gets 255 ones, so permissions at later
    // positions are granted too.
    const int id = usuarios.CriaPrimeiroUsuario({std::nullopt, "dono", "senha1", "Livro favorito?", "Dom Casmurro"});
    EXPECT_FALSE(usuarios.Vazio());
    EXPECT_EQ(coluna(id, "PERMISSOES"), QString(255, '1'));
    EXPECT_EQ(coluna(id, "ATIVO"), "S");
    EXPECT_TRUE(EstaProtegida(coluna(id, "SENHA")));
    EXPECT_TRUE(EstaProtegida(coluna(id, "RESPOSTA")));
    EXPECT_FALSE(coluna(id, "RESPOSTA").contains("Casmurro"));
    EXPECT_EQ(usuarios.Entra("dono", "senha1").resultado, EResultadoLogin::Entrou);
}

TEST_F(TCadastroUsuariosTest, ResetBySecretQuestion) {
    const int id = linhaSimples("ana", "velha", "011");
    EXPECT_EQ(usuarios.ProcuraLembrete(" ana ").pergunta, "Time favorito?");
    EXPECT_EQ(usuarios.ProcuraLembrete("zeca").resultado, EResultadoLembrete::Inexistente);
    // The question must match as well as the answer; the right answer to another question is
    // refused.
    EXPECT_FALSE(usuarios.ConfereLembrete("ana", "Livro favorito?", "azul"));
    EXPECT_FALSE(usuarios.ConfereLembrete("ana", "Time favorito?", "verde"));
    ASSERT_TRUE(usuarios.ConfereLembrete("ana", "Time favorito?", "azul"));
    // The reset also receives the answer. The plain 'azul' of the row is replaced by its hash, and
    // the last check shows that the answer still verifies afterwards.
    usuarios.RedefineSenha("ana", "azul", "nova");
    EXPECT_EQ(usuarios.Entra("ana", "nova").resultado, EResultadoLogin::Entrou);
    EXPECT_EQ(usuarios.Entra("ana", "velha").resultado, EResultadoLogin::SenhaIncorreta);
    EXPECT_TRUE(EstaProtegida(coluna(id, "RESPOSTA")));
    EXPECT_TRUE(usuarios.ConfereLembrete("ana", "Time favorito?", "azul"));
}

TEST_F(TCadastroUsuariosTest, UserWithoutQuestionCannotReset) {
    const int id = linhaSimples("ana", "1234", "011");
    // The question stays in the row; the missing answer alone is enough to report SemPergunta. An
    // empty answer must not match the NULL.
    acesso.ExecutaSQL("update USUARIOS set RESPOSTA = null where ID_USER = ?", {id});
    EXPECT_EQ(usuarios.ProcuraLembrete("ana").resultado, EResultadoLembrete::SemPergunta);
    EXPECT_FALSE(usuarios.ConfereLembrete("ana", "Time favorito?", ""));
}

TEST_F(TCadastroUsuariosTest, UsersPageGivesAdministratorFirstThenBoxes) {
    // With no users yet, the new one becomes administrator with "111", whatever the boxes say. The
    // second argument of Grava is the setting that PedeSenha returns.
    const TGravacaoUsuario primeiro = usuarios.Grava({std::nullopt, "adm", "1", "Time favorito?", "a"}, true);
    EXPECT_TRUE(primeiro.primeiroAdministrador);
    EXPECT_EQ(coluna(primeiro.id, "PERMISSOES"), "111");
    // The last two values are the boxes, stored as the second and third characters: false and true
    // give "001".
    const TGravacaoUsuario segundo =
        usuarios.Grava({std::nullopt, "op", "2", "Comida predileta?", "b", false, true}, false);
    EXPECT_FALSE(segundo.primeiroAdministrador);
    EXPECT_EQ(coluna(segundo.id, "PERMISSOES"), "001");
    EXPECT_FALSE(usuarios.PedeSenha());
    // With an id the row is updated. The boxes are now true and false, giving "010", and the empty
    // password and answer mean no change.
    usuarios.Grava({segundo.id, "op", "", "Comida predileta?", "", true, false}, true);
    EXPECT_EQ(coluna(segundo.id, "PERMISSOES"), "010");
    EXPECT_TRUE(usuarios.PedeSenha());
    EXPECT_EQ(usuarios.Entra("op", "2").resultado, EResultadoLogin::Entrou) << "an empty password keeps the stored one";
    // Saving an administrator never changes its flags.
    usuarios.Grava({primeiro.id, "adm", "", "Time favorito?", "", false, false}, true);
    EXPECT_EQ(coluna(primeiro.id, "PERMISSOES"), "111");
}

TEST_F(TCadastroUsuariosTest, BoxesKeepTheOtherCharacters) {
    const int id = linhaSimples("op", "1", "0000101");
    // Only characters 2 and 3 follow the boxes: "0000101" becomes "0110101". The first character
    // stays 0, so the user does not become an administrator.
    usuarios.Grava({id, "op", "", "Time favorito?", "", true, true}, false);
    EXPECT_EQ(coluna(id, "PERMISSOES"), "0110101");
}

// An administrator is known by the first character, so both the 255 ones of the first user and the
// "111" of the users page count, and "011" does not. Deleting or deactivating the last active one
// is refused with false and leaves the row as it was.
TEST_F(TCadastroUsuariosTest, LastActiveAdministratorOfEitherKindIsKept) {
    const int dono = usuarios.CriaPrimeiroUsuario({std::nullopt, "dono", "1", "Time favorito?", "a"});
    const int op = linhaSimples("op", "1", "011");
    EXPECT_TRUE(usuarios.Protegido(dono));
    EXPECT_FALSE(usuarios.Apaga(dono));
    EXPECT_FALSE(usuarios.AlternaAtivo(dono));
    EXPECT_EQ(coluna(dono, "ATIVO"), "S");
    EXPECT_TRUE(usuarios.AlternaAtivo(op));
    EXPECT_EQ(coluna(op, "ATIVO"), "N");

    // A second active administrator lifts the protection from dono. Once dono is deactivated, the
    // protection passes to adm.
    const int adm = linhaSimples("adm", "1", "111");
    EXPECT_FALSE(usuarios.Protegido(dono));
    EXPECT_TRUE(usuarios.AlternaAtivo(dono));
    EXPECT_TRUE(usuarios.Protegido(adm)) << "the other administrator is now the last active one";
    EXPECT_FALSE(usuarios.Apaga(adm));
    EXPECT_TRUE(usuarios.Apaga(dono)) << "an inactive administrator goes while an active one remains";
    EXPECT_TRUE(usuarios.Apaga(op));
    // Only adm is left, the one whose deletion was refused.
    EXPECT_EQ(usuarios.Lista().size(), 1);
}

// An older KRV2.fdb: SENHA 15 and RESPOSTA 40 characters, plain values.
TEST(AlargaColunasUsuarios, WidensOlderColumnsKeepingValuesOnce) {
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    // Drop, create and insert run in separate transactions because Firebird makes a table change
    // usable only after its commit.
    acesso.EmTransacao([&] { acesso.ExecutaSQL("drop table USUARIOS"); });
    acesso.EmTransacao([&] {
        acesso.ExecutaSQL(
            "create table USUARIOS (ID_USER integer not null primary key, NOME_USUARIO varchar(40), "
            "SENHA varchar(15), PERGUNTA varchar(40), RESPOSTA varchar(40), ATIVO varchar(1), "
            "PERMISSOES varchar(255))");
    });
    acesso.EmTransacao([&] {
        acesso.ExecutaSQL("insert into USUARIOS values (1, 'ana', '1234', 'Time favorito?', 'azul', 'S', '111')");
    });
    // Reads the widths from the database at each call, so the checks after each run see the
    // current table.
    auto larguras = [&] {
        QMap<QString, int> l;
        for (const auto& c : banco.columns("USUARIOS")) l[c.name] = c.width;
        return l;
    };
    AlargaColunasUsuarios(acesso);
    EXPECT_EQ(larguras()["SENHA"], kLarguraSenhaProtegida);
    EXPECT_EQ(larguras()["RESPOSTA"], kLarguraSenhaProtegida);
    EXPECT_EQ(larguras()["PERGUNTA"], 40);
    // The second run must change nothing. An equal column count shows that no helper column is
    // left behind and none is added again.
    const auto antes = banco.columns("USUARIOS");
    AlargaColunasUsuarios(acesso);
    EXPECT_EQ(banco.columns("USUARIOS").size(), antes.size());
    EXPECT_EQ(larguras()["SENHA"], kLarguraSenhaProtegida);
    TCadastroUsuarios usuarios{acesso, kPoucas};
    // The value '1234' survived the widening. The login then stores a hash, whose prefix
    // "$pbkdf2-sha256$" alone would fill the old 15 characters.
    EXPECT_EQ(usuarios.Entra("ana", "1234").resultado, EResultadoLogin::Entrou);
    EXPECT_TRUE(EstaProtegida(acesso.ExecutaLeitura("select SENHA from USUARIOS").Texto(0, "SENHA")));
}

}  // namespace
