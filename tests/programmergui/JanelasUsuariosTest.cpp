/*
 * Runs the login, first-user, forgotten-password and user-page windows against a programmer
 * database, pressing their buttons as a person would. Each test enters bad input first and reads
 * the balloon it raises, then completes the task and checks the stored row, the permissions or a
 * new login. The windows and the test code share one usuarios object, so what a window saves can
 * be read back at once. Modal windows go through executa, which runs the steps inside the window's
 * own event loop; the user page is not modal and is driven directly.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "data/TAcessoBD.h"
#include "platform/EnvironmentVariables.h"
#include "programmer/Permissoes.h"
#include "programmer/TCadastroUsuarios.h"
#include "programmer/gui/TFrmLembrarSenha.h"
#include "programmer/gui/TFrmPrimeiroUser.h"
#include "programmer/gui/TfrmPermissoes_userV2.h"
#include "programmer/gui/TfrmSplash.h"
#include "support/SalvaImagem.h"
#include "support/TestDatabase.h"
#include "widgets/TBalao.h"
#include "widgets/ThemedDBGrid.h"

using namespace programador;
using testsupport::TestDatabase;

namespace {

constexpr int kPoucas = 1000;

class JanelasUsuariosTest : public ::testing::Test {
protected:
    // With this variable set, message boxes answer with their default button, so a question cannot
    // leave a test waiting for a click.
    void SetUp() override { qputenv(platform::env::kDialogosPadrao.name, "1"); }

    QString balao(QWidget* campo) { return widgets::TBalao::DaJanela(campo).texto(); }
    // The name is bound to the placeholder, but a column name cannot be bound, so campoSql is
    // joined into the statement; pass only literal column names. The value is read from row 0, so
    // the user must already be in the table.
    QString coluna(const QString& nome, const QString& campoSql) {
        return acesso.ExecutaLeitura("select " + campoSql + " from USUARIOS where NOME_USUARIO = ?", {nome})
            .Texto(0, campoSql);
    }
    // Runs a modal window with `passos` done once it shows; its result.
    int executa(QDialog& janela, const std::function<void()>& passos) {
        // The timer has to be queued before exec(), which blocks: it fires once exec() starts
        // processing events, and the steps then find the window open.
        QTimer::singleShot(0, &janela, [&] {
            passos();
            // A window still open after the steps would keep exec() running and hang the test. The
            // result -1 is neither Accepted (1) nor Rejected (0), so the caller's comparison fails
            // instead. An ASSERT that fails in passos leaves only that lambda and still ends up
            // here.
            if (janela.isVisible()) janela.done(-1);
        });
        return janela.exec();
    }

    // The declaration order matters: acesso opens its connection from banco and usuarios works
    // through acesso, so each is built after the one it needs and destroyed before it.
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TCadastroUsuarios usuarios{acesso, kPoucas};
    QString permissoes = kPermissoesSemLogin;
};

TEST_F(JanelasUsuariosTest, LoginAsksForTheFieldsRefusesAndLogsIn) {
    usuarios.Grava({std::nullopt, "adm", "1", "Time favorito?", "azul"}, true);
    usuarios.Grava({std::nullopt, "op", "segredo", "Time favorito?", "azul", false, true}, true);
    TfrmSplash splash(usuarios, permissoes);
    const int resultado = executa(splash, [&] {
        splash.btnEntrar->click();
        EXPECT_EQ(balao(splash.edtUsuario), "Campo requerido.");
        splash.edtUsuario->setText("  op ");
        splash.btnEntrar->click();
        EXPECT_EQ(balao(splash.edtSenha), "Campo requerido.");
        splash.edtSenha->setText("errada");
        splash.btnEntrar->click();
        EXPECT_TRUE(splash.isVisible()) << "a wrong password leaves the window open";
        // In a QDialog, Esc calls reject(), so this stands for leaving without a login. The cancel
        // button is a separate way out and does end the window, as the next test checks.
        splash.reject();
        EXPECT_TRUE(splash.isVisible()) << "no close before a login";
        splash.edtSenha->setText("segredo");
        salvaImagem(splash, "TfrmSplash.png");
        splash.btnEntrar->click();
    });
    EXPECT_EQ(resultado, QDialog::Accepted);
    // One character for each right: administrator, see passwords, disarm. "op" was saved with only
    // the last flag true, which gives "001".
    EXPECT_EQ(permissoes, "001");
    EXPECT_FALSE(Permitido(permissoes, EPermissao::Configuracoes));
    EXPECT_TRUE(Permitido(permissoes, EPermissao::DesarmarPainel));
}

TEST_F(JanelasUsuariosTest, LoginCancelEndsAndAnUnreadableDatabaseFails) {
    TfrmSplash splash(usuarios, permissoes);
    EXPECT_EQ(executa(splash, [&] { splash.btnCancelar->click(); }), QDialog::Rejected);

    acesso.EmTransacao([&] { acesso.ExecutaSQL("drop table USUARIOS"); });
    TfrmSplash semTabela(usuarios, permissoes);
    // No steps are queued here, so exec() has to return the failure code by itself; a window that
    // waited for input would hang the test.
    EXPECT_EQ(semTabela.exec(), TfrmSplash::kSaidaFalhaBanco);
}

TEST_F(JanelasUsuariosTest, FirstUserWindowMakesAnAdministratorWithEveryPermission) {
    TFrmPrimeiroUser janela(usuarios);
    const int resultado = executa(janela, [&] {
        janela.edtNome->setText("dono");
        janela.edtSenha->setText("abc");
        janela.edtConfirmacao->setText("abd");
        janela.btnOk->click();
        EXPECT_EQ(balao(janela.edtConfirmacao), "Confirmação de senha não confere!");
        janela.reject();
        EXPECT_TRUE(janela.isVisible());
        janela.edtConfirmacao->setText("abc");
        // The combo box index only picks the question; its text is what gets stored, so index 5 is
        // read back as "Comida predileta?".
        janela.cmbPergunta->setCurrentIndex(5);
        janela.edtResposta->setText("feijoada");
        salvaImagem(janela, "TFrmPrimeiroUser.png");
        janela.btnOk->click();
    });
    EXPECT_EQ(resultado, QDialog::Accepted);
    // The first user gets 255 ones here, not the three-character string that the user page writes.
    EXPECT_EQ(coluna("dono", "PERMISSOES"), QString(255, '1'));
    EXPECT_EQ(coluna("dono", "PERGUNTA"), "Comida predileta?");
    EXPECT_EQ(usuarios.Entra("dono", "abc").resultado, EResultadoLogin::Entrou);
}

TEST_F(JanelasUsuariosTest, ForgottenPasswordIsResetByTheSecretQuestion) {
    usuarios.Grava({std::nullopt, "ana", "velha", "Filme favorito?", "Central do Brasil"}, true);
    TFrmLembrarSenha janela(usuarios, "ana");
    const int resultado = executa(janela, [&] {
        janela.btnOk->click();
        EXPECT_EQ(balao(janela.cmbPergunta), "Escolha a pergunta apropriada");
        // The answer typed below is the right one, but question 0 is not the one saved for "ana".
        // Both must match before the new password fields appear.
        janela.cmbPergunta->setCurrentIndex(0);
        janela.btnOk->click();
        EXPECT_EQ(balao(janela.edtResposta), "Escreva a resposta correta");
        janela.edtResposta->setText("Central do Brasil");
        janela.btnOk->click();
        EXPECT_FALSE(janela.grpNovaSenha->isVisible()) << "the wrong question";
        janela.cmbPergunta->setCurrentIndex(3);
        janela.btnOk->click();
        ASSERT_TRUE(janela.grpNovaSenha->isVisible());
        salvaImagem(janela, "TFrmLembrarSenha.png");
        // From here the same OK button does another job: with the group visible it checks and
        // saves the new password instead of checking the answer.
        janela.edtNovaSenha->setText("nova");
        janela.edtConfirmacao->setText("nove");
        janela.btnOk->click();
        EXPECT_EQ(balao(janela.edtConfirmacao), "Confirmação de senha não confere.");
        janela.edtConfirmacao->setText("nova");
        janela.btnOk->click();
    });
    EXPECT_EQ(resultado, QDialog::Accepted);
    EXPECT_EQ(usuarios.Entra("ana", "nova").resultado, EResultadoLogin::Entrou);
    EXPECT_EQ(usuarios.Entra("ana", "velha").resultado, EResultadoLogin::SenhaIncorreta);
}

// The page is built while the table is still empty, so tests that create a user straight through
// usuarios do so before pagina.show().
class PaginaUsuariosTest : public JanelasUsuariosTest {
protected:
    // Adds a user by way of the page's own buttons. The flags count only when a user already
    // exists, because the first one saved becomes administrator with "111" and is not offered the
    // boxes.
    void inclui(const QString& nome, bool verSenhas, bool desarmar) {
        pagina.btnIncluir->click();
        pagina.edtNome->setText(nome);
        pagina.edtSenha->setText("1");
        pagina.edtConfirmacao->setText("1");
        pagina.chkVerSenhas->setChecked(verSenhas);
        pagina.chkDesarmar->setChecked(desarmar);
        pagina.btnGravar->click();
    }
    void selecionaLinha(int linha) {
        pagina.grdUsuarios->setCurrentIndex(pagina.grdUsuarios->model()->index(linha, 0));
    }

    TfrmPermissoes_userV2 pagina{usuarios};
};

TEST_F(PaginaUsuariosTest, FirstUserIsTheAdministratorAndLaterOnesGetTheBoxes) {
    pagina.show();
    EXPECT_FALSE(pagina.btnGravar->isEnabled());
    pagina.btnIncluir->click();
    EXPECT_FALSE(pagina.chkVerSenhas->isVisible()) << "no boxes for the first user";
    EXPECT_FALSE(pagina.grdUsuarios->isEnabled());
    // The checks run in the order name, password, confirmation, so each click gets one field
    // further and shows the next message. The confirmation is still empty at the third click and
    // so differs from "1".
    pagina.btnGravar->click();
    EXPECT_EQ(balao(pagina.edtNome), "Cadastrar nome do usuário.");
    pagina.edtNome->setText("adm");
    pagina.btnGravar->click();
    EXPECT_EQ(balao(pagina.edtSenha), "Cadastrar senha para esse usuário.");
    pagina.edtSenha->setText("1");
    pagina.chkPedeSenha->setChecked(true);
    pagina.btnGravar->click();
    EXPECT_EQ(balao(pagina.edtConfirmacao), "Confirmação de senha não confere.");
    pagina.edtConfirmacao->setText("1");
    pagina.btnGravar->click();
    EXPECT_EQ(coluna("adm", "PERMISSOES"), "111");
    EXPECT_TRUE(usuarios.PedeSenha());
    EXPECT_FALSE(pagina.Estado().editando);

    inclui("op", true, false);
    EXPECT_EQ(coluna("op", "PERMISSOES"), "010");
    EXPECT_EQ(pagina.grdUsuarios->model()->index(1, 1).data().toString(), "SIM");
}

TEST_F(PaginaUsuariosTest, LastActiveAdministratorCannotBeDeletedOrDeactivated) {
    usuarios.CriaPrimeiroUsuario({std::nullopt, "dono", "1", "Time favorito?", "a"});
    pagina.show();
    inclui("op", false, true);
    // Row 0 is "dono", the only administrator, so both buttons are off. Row 1 is "op", who has no
    // administrator right and can be deactivated.
    selecionaLinha(0);
    EXPECT_FALSE(pagina.btnApagar->isEnabled());
    EXPECT_FALSE(pagina.btnAtivar->isEnabled());
    EXPECT_FALSE(pagina.chkVerSenhas->isVisible()) << "an administrator's flags are not shown";
    selecionaLinha(1);
    EXPECT_TRUE(pagina.chkDesarmar->isVisible());
    EXPECT_TRUE(pagina.chkDesarmar->isChecked());
    ASSERT_TRUE(pagina.btnAtivar->isEnabled());
    EXPECT_EQ(pagina.btnAtivar->text(), "Desativar usuário");
    pagina.btnAtivar->click();
    EXPECT_EQ(coluna("op", "ATIVO"), "N");
    EXPECT_EQ(pagina.grdUsuarios->model()->index(1, 1).data().toString(), "NÃO");
    // The caption is read without selecting again, so row 1 must still be the current one after
    // the grid shows the change.
    EXPECT_EQ(pagina.btnAtivar->text(), "Ativar usuário");
    pagina.resize(760, 420);
    salvaImagem(pagina, "TfrmPermissoes_userV2.png");
}

TEST_F(PaginaUsuariosTest, CancelDiscardsTheEditAndModeIsSignalled) {
    usuarios.CriaPrimeiroUsuario({std::nullopt, "dono", "1", "Time favorito?", "a"});
    QList<bool> modos;
    // Connected before show(), so a mode signalled while the page loads is recorded too. The
    // checks therefore ask only that editing was signalled and that the last signal ended it, not
    // for an exact count.
    QObject::connect(&pagina, &TfrmPermissoes_userV2::ModoEdicao, [&](bool editando) { modos << editando; });
    pagina.show();
    pagina.btnEditar->click();
    pagina.edtNome->setText("outro");
    pagina.btnCancelar->click();
    EXPECT_EQ(pagina.edtNome->text(), "dono");
    // The row is looked up by its old name, so finding "S" also shows that "outro" was not written
    // to the table.
    EXPECT_EQ(coluna("dono", "ATIVO"), "S");
    EXPECT_TRUE(modos.contains(true));
    EXPECT_FALSE(modos.last());
}

}  // namespace
