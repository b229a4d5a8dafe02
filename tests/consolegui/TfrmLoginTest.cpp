// The login and master registration dialogs, offscreen, on a test database.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "MensagensGravadas.h"
#include "console/DireitosAcesso.h"
#include "console/TUsuarios.h"
#include "console/gui/TfrmCadUserMestre.h"
#include "console/gui/TfrmLogin.h"
#include "data/TAcessoBD.h"
#include "support/TestDatabase.h"

using namespace console;
using namespace dados;

namespace {

class TfrmLoginTest : public ::testing::Test {
protected:
    void SetUp() override { db.useForAccessObject(); }

    // Members are destroyed in reverse order, so the database, declared first, outlives the login
    // object and the recorded messages.
    testsupport::TestDatabase db;
    MensagensGravadas mensagens;
    TLogin login{TAcessoBD::getInstance()};
};

TEST_F(TfrmLoginTest, TheMasterIsRegisteredOnAnEmptyTableAfterThePasswordsAgree) {
    TfrmCadUserMestre cadastro(login, mensagens);
    cadastro.edtNome->setText("Chefe");
    cadastro.edtLogin->setText("chefe");
    cadastro.edtSenha->setText("abc");
    cadastro.btnOkClick();
    // Only the password was typed, so "abc" is compared with an empty confirmation and the dialog
    // refuses. It empties the password too, which is why the test types it again before the second
    // click.
    EXPECT_EQ(mensagens.erros, QStringList{"As senhas estão diferentes!"});
    EXPECT_TRUE(cadastro.edtSenha->text().isEmpty());
    EXPECT_TRUE(TUsuarios(TAcessoBD::getInstance()).Vazio());

    cadastro.edtSenha->setText("abc");
    cadastro.edtConfirmacao->setText("abc");
    cadastro.btnOkClick();
    EXPECT_EQ(cadastro.result(), QDialog::Accepted);
    ASSERT_TRUE(cadastro.Estado());
    EXPECT_TRUE(cadastro.Estado()->mestre);
    const TClientDataSet linha = TAcessoBD::getInstance().ExecutaLeitura("select * from USUARIO");
    ASSERT_EQ(linha.RecordCount(), 1);
    // The row is read back from the table: "chefe" was typed and "CHEFE" is stored.
    EXPECT_EQ(linha.Texto(0, "LOGIN"), "CHEFE");
    EXPECT_EQ(linha.Texto(0, "ACESSO"), DireitosAcesso::Todos());
}

TEST_F(TfrmLoginTest, AWrongLoginSaysSoAndEmptiesBothFields) {
    login.CadastraMestre("Chefe", "chefe", "abc");
    TfrmLogin dialogo(login, mensagens);
    dialogo.edtUsuario->setText("chefe");
    // The password differs from the registered "abc" in case alone, and that is enough to refuse
    // it.
    dialogo.edtSenha->setText("ABC");
    dialogo.btnOkClick();
    EXPECT_EQ(mensagens.erros, QStringList{"Usuário ou senha inválidos!"});
    EXPECT_TRUE(dialogo.edtUsuario->text().isEmpty());
    EXPECT_TRUE(dialogo.edtSenha->text().isEmpty());
    EXPECT_NE(dialogo.result(), QDialog::Accepted);

    // The login matches whatever its case: "Chefe" finds the user registered as "chefe". Both
    // fields are typed again because the failed attempt emptied them.
    dialogo.edtUsuario->setText("Chefe");
    dialogo.edtSenha->setText("abc");
    dialogo.btnOkClick();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogo.Estado()->mestre);
}

}  // namespace
