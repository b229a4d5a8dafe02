// The users and profile pages, the rights editor, the password dialog and
// the login's backdrop, offscreen, on a test database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "MensagensGravadas.h"
#include "SalvaImagem.h"
#include "console/DireitosAcesso.h"
#include "console/TPerfis.h"
#include "console/TUsuarios.h"
#include "console/gui/TBotoesCadastro.h"
#include "console/gui/TPaginaPerfis.h"
#include "console/gui/TPaginaUsuarios.h"
#include "console/gui/TfrmAcessos.h"
#include "console/gui/TfrmSenha.h"
#include "data/KRVUtils.h"
#include "data/TAcessoBD.h"
#include "support/TestDatabase.h"
#include "widgets/TBalao.h"
#include "widgets/TfrmSubModal.h"

using namespace console;
using namespace dados;

namespace {

const QString Todos = DireitosAcesso::Todos();

// Acts once on a modal dialog of that class when one is open. The watch ends
// with the returned timer, so that it never reaches a later dialog.
template <class Dialogo>
std::unique_ptr<QTimer> quandoAbrir(std::function<void(Dialogo&)> acao) {
    // Create the watch before the call that opens the dialog: that call blocks in the dialog's own
    // event loop, and the timer ticks there.
    auto vigia = std::make_unique<QTimer>();
    vigia->setInterval(20);
    QObject::connect(vigia.get(), &QTimer::timeout, [acao, timer = vigia.get()] {
        // A modal dialog of another class is left alone, and the watch goes on ticking until one
        // of its own class is on top.
        if (auto* dialogo = qobject_cast<Dialogo*>(QApplication::activeModalWidget())) {
            // Stopped before the action, so that an event loop run inside the action cannot start
            // it a second time.
            timer->stop();
            acao(*dialogo);
        }
    });
    vigia->start();
    return vigia;
}

// The text of the balloon that shows, if any.
QString balao() {
    // Searches the whole application, so a test need not know which field the balloon belongs to;
    // an empty string means that none is visible.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* b = qobject_cast<widgets::TBalao*>(w); b && b->isVisible()) return b->texto();
    return {};
}

// usuarios and perfis are built on the shared access object before SetUp runs; SetUp then points
// that object at db, before the test body makes its first query.
class TPaginasUsuariosTest : public ::testing::Test {
protected:
    void SetUp() override { db.useForAccessObject(); }

    // Reads straight from the database, past the pages, so a test checks what was stored and not
    // what a grid shows.
    TClientDataSet linha(const QString& sql, const QVariantList& valores) {
        return TAcessoBD::getInstance().ExecutaLeitura(sql, valores);
    }
    // Without a match the selection stays as it was; with several, the last one wins.
    void selecionaLinha(QTableWidget* grade, int coluna, const QString& texto) {
        for (int i = 0; i < grade->rowCount(); ++i)
            if (grade->item(i, coluna)->text() == texto) grade->selectRow(i);
    }

    testsupport::TestDatabase db;
    MensagensGravadas mensagens;
    TUsuarios usuarios{TAcessoBD::getInstance()};
    TPerfis perfis{TAcessoBD::getInstance()};
};

TEST_F(TPaginasUsuariosTest, ANewProfileIsSavedWithTheRightsTheEditorGives) {
    TPaginaPerfis pagina(TAcessoBD::getInstance(), mensagens);
    pagina.resize(700, 400);
    pagina.show();
    EXPECT_FALSE(pagina.Botoes()["Acessos"]->isEnabled());
    EXPECT_FALSE(pagina.Botoes()["Editar"]->isEnabled()) << "no profile to edit yet";

    pagina.Novo();
    pagina.Acessos();  // no name: the balloon, and the new row is dropped
    EXPECT_TRUE(balao().contains("Este campo deve ser preenchido"));
    // An enabled grid is the sign used here that no insertion is pending.
    EXPECT_TRUE(pagina.Grade()->isEnabled());

    pagina.Novo();
    pagina.edtNome->setText("operador");
    auto vigia = quandoAbrir<TfrmAcessos>([](TfrmAcessos& editor) {
        // Right 28 governs the monitoring permissions: unticking it must also untick and disable
        // their boxes, which the next two lines check on box 0.
        editor.ItemDoDireito(28)->setCheckState(0, Qt::Unchecked);
        EXPECT_FALSE(editor.CaixaDePermissao(TGrupoPermissao::Monitorar, 0)->isEnabled());
        EXPECT_FALSE(editor.CaixaDePermissao(TGrupoPermissao::Monitorar, 0)->isChecked());
        editor.CaixaDePermissao(TGrupoPermissao::Programador, 0)->setChecked(false);
        salvaImagem(editor, "TfrmAcessos.png");
        editor.Botao("Salvar")->click();
    });
    pagina.Acessos();
    const TClientDataSet perfil = linha("select * from PERFIL where NOME = ?", {"OPERADOR"});
    ASSERT_EQ(perfil.RecordCount(), 1) << "the name in upper case";
    // One letter per right, counted from 0: 28 T for rights 0 to 27, F for the unticked 28, then
    // TT for 29 and 30, 31 letters in all.
    EXPECT_EQ(perfil.Texto(0, "ACESSO"), QString(28, 'T') + "FTT");
    // Refusing right 28 wrote F in the first five places, although the test touched none of these
    // boxes; the other 26 stay T.
    EXPECT_EQ(perfil.Texto(0, "PERMISSAO_TELA_MONITORAR"), "FFFFF" + QString(26, 'T'));
    EXPECT_EQ(perfil.Texto(0, "PERMISSAO_PROGRAMADOR"), "F" + QString(30, 'T'));
    EXPECT_EQ(pagina.Grade()->rowCount(), 1);
    EXPECT_TRUE(pagina.Grade()->isEnabled());
    EXPECT_TRUE(pagina.Botoes()["Editar"]->isEnabled());
    salvaImagem(pagina, "PaginaPerfis.png");

    pagina.Editar();
    EXPECT_FALSE(pagina.edtNome->isEnabled()) << "a profile keeps its name";
    pagina.Cancelar();

    pagina.Novo();
    // Differs from the stored name in case only; names are kept in upper case, so it counts as a
    // duplicate.
    pagina.edtNome->setText("Operador");
    pagina.Salvar();
    EXPECT_EQ(mensagens.erros, QStringList{"Nome já cadastrado!"});
    EXPECT_EQ(pagina.Grade()->rowCount(), 1);
    EXPECT_TRUE(pagina.Grade()->isEnabled()) << "the insertion was dropped";
}

TEST_F(TPaginasUsuariosTest, AProfileInUseIsNotDeleted) {
    ASSERT_TRUE(perfis.Cria({"CAIXA", Todos, Todos, Todos}, mensagens));
    ASSERT_TRUE(perfis.Cria({"LIVRE", Todos, Todos, Todos}, mensagens));
    ASSERT_TRUE(usuarios.Cria({0, "ana", "Ana", "CAIXA"}, "1", Todos, mensagens));
    TPaginaPerfis pagina(TAcessoBD::getInstance(), mensagens);
    // The page is not shown in this test, so its grid is filled by hand before a row is selected.
    pagina.Recarrega();
    selecionaLinha(pagina.Grade(), 0, "CAIXA");
    // No answer is queued, yet the deletion is expected to go past the question; the refusal comes
    // after it, because the user ana holds the profile.
    pagina.Apagar();
    EXPECT_EQ(mensagens.perguntas, QStringList{"Deseja mesmo excluir esse registro?"});
    EXPECT_EQ(mensagens.erros, QStringList{"Exite um usuário com esse perfil!"});
    selecionaLinha(pagina.Grade(), 0, "LIVRE");
    pagina.Apagar();
    EXPECT_EQ(pagina.Grade()->rowCount(), 1);
    EXPECT_EQ(pagina.Grade()->item(0, 0)->text(), "CAIXA");
}

TEST_F(TPaginasUsuariosTest, ANewUserGetsAPasswordAndItsProfilesAccessString) {
    // 24 letters: rights 0 to 22 refused and 23 granted. The string ends there, so right 24 lies
    // past its end and must read as refused in the editor below.
    const QString acessoCaixa = QString(23, 'F') + "T";
    ASSERT_TRUE(perfis.Cria({"CAIXA", acessoCaixa, Todos, Todos}, mensagens));
    usuarios.CadastraMestre("Chefe", "chefe", "x", Todos);
    // The function tells the page whether the operator is the master. With false the master is
    // left out, so the grid holds one row after ana is saved.
    TPaginaUsuarios pagina(TAcessoBD::getInstance(), mensagens, [] { return false; });
    pagina.resize(800, 400);
    pagina.show();

    pagina.Novo();
    EXPECT_FALSE(pagina.Botoes()["Alterar senha"]->isEnabled());
    // The checks go in order, name before profile: each save stops at the first field that is
    // missing and shows its balloon there.
    pagina.Salvar();
    EXPECT_TRUE(balao().contains("Este campo deve ser preenchido"));
    pagina.edtNome->setText("Ana Souza");
    pagina.Salvar();
    EXPECT_TRUE(balao().contains("Selecione um perfil! Caso não haja nenhum perfil deve criá-lo."));
    pagina.cbbPerfil->setCurrentText("CAIXA");
    pagina.edtLogin->setText("ana");
    // One visit to the dialog covers both cases: a mismatch records an error, empties the field
    // and leaves the dialog open, then two equal entries finish it.
    auto vigia = quandoAbrir<TfrmSenha>([](TfrmSenha& senha) {
        EXPECT_EQ(senha.windowTitle(), "Definir senha do usuário");
        salvaImagem(senha, "TfrmSenha.png");
        senha.edtSenha->setText("1234");
        senha.btnFinalizarClick();  // one field only: they differ
        EXPECT_TRUE(senha.edtSenha->text().isEmpty());
        senha.edtSenha->setText("Abc12345");
        senha.edtConfirmacao->setText("Abc12345");
        senha.btnFinalizarClick();
    });
    pagina.Salvar();
    EXPECT_EQ(mensagens.erros, QStringList{"As senhas estão diferentes!"});
    const TClientDataSet ana = linha("select * from USUARIO where LOGIN = ?", {"ANA"});
    ASSERT_EQ(ana.RecordCount(), 1);
    EXPECT_EQ(ana.Texto(0, "SENHA"), krv::MD5("Abc12345"));
    // The user's row carries its own copy of the profile's access string, beside the profile's
    // name.
    EXPECT_EQ(ana.Texto(0, "ACESSO"), acessoCaixa);
    EXPECT_EQ(ana.Texto(0, "PERFIL"), "CAIXA");
    EXPECT_EQ(pagina.Grade()->rowCount(), 1);
    salvaImagem(pagina, "PaginaUsuarios.png");

    // The login is checked before a password is asked.
    pagina.Novo();
    pagina.edtNome->setText("Outra Ana");
    pagina.cbbPerfil->setCurrentText("CAIXA");
    pagina.edtLogin->setText("Ana");
    bool senhaPedida = false;
    // This watch should never fire, as the repeated login is refused first. If the dialog did
    // open, reject() would close it and keep the test from hanging.
    vigia = quandoAbrir<TfrmSenha>([&](TfrmSenha& senha) {
        senhaPedida = true;
        senha.reject();
    });
    pagina.Salvar();
    EXPECT_EQ(mensagens.erros.last(), "Login já cadastrado!");
    EXPECT_FALSE(senhaPedida);
    EXPECT_EQ(pagina.Grade()->rowCount(), 1);

    // The profile's rights, shown and not changed.
    pagina.Editar();
    EXPECT_FALSE(pagina.edtLogin->isEnabled());
    // Kept apart from vigia, which is still waiting for a password dialog and ignores this editor.
    auto vigiaAcessos = quandoAbrir<TfrmAcessos>([](TfrmAcessos& editor) {
        EXPECT_FALSE(editor.ItemDoDireito(23)->flags().testFlag(Qt::ItemIsUserCheckable));
        EXPECT_FALSE(editor.CaixaDePermissao(TGrupoPermissao::Monitorar, 0)->isEnabled());
        EXPECT_FALSE(editor.Botao("Salvar")->isEnabled());
        EXPECT_FALSE(editor.Botao("Liberar Todos")->isEnabled());
        EXPECT_EQ(editor.ItemDoDireito(23)->checkState(0), Qt::Checked);
        EXPECT_EQ(editor.ItemDoDireito(24)->checkState(0), Qt::Unchecked);
        editor.reject();
    });
    pagina.Acessos();
    pagina.Cancelar();

    // Assigning also destroys the previous watch, which is still running and would reject this
    // dialog before the new password was typed.
    vigia = quandoAbrir<TfrmSenha>([](TfrmSenha& senha) {
        EXPECT_EQ(senha.windowTitle(), "Alterar senha do usuário");
        senha.edtSenha->setText("nova");
        senha.edtConfirmacao->setText("nova");
        senha.btnFinalizarClick();
    });
    pagina.AlterarSenha();
    EXPECT_EQ(linha("select SENHA from USUARIO where LOGIN = ?", {"ANA"}).Texto(0, "SENHA"), krv::MD5("nova"));
}

TEST_F(TPaginasUsuariosTest, OnlyTheMasterSeesTheMasterWhoIsNeverDeleted) {
    usuarios.CadastraMestre("Chefe", "chefe", "x", Todos);
    ASSERT_TRUE(usuarios.Cria({0, "ana", "Ana", ""}, "1", Todos, mensagens));
    bool mestre = false;
    // The flag is captured by reference, so changing it and reloading is enough to see the page as
    // the master does.
    TPaginaUsuarios pagina(TAcessoBD::getInstance(), mensagens, [&] { return mestre; });
    pagina.Recarrega();
    ASSERT_EQ(pagina.Grade()->rowCount(), 1);
    EXPECT_EQ(pagina.Grade()->item(0, 1)->text(), "ANA");

    mestre = true;
    pagina.Recarrega();
    ASSERT_EQ(pagina.Grade()->rowCount(), 2);
    selecionaLinha(pagina.Grade(), 1, "CHEFE");
    pagina.Apagar();
    EXPECT_EQ(pagina.Grade()->rowCount(), 2);
    EXPECT_TRUE(mensagens.perguntas.isEmpty()) << "the master row is refused without asking";
}

TEST_F(TPaginasUsuariosTest, TheBackdropCoversTheScreenButTheTaskBarUntilTheDialogEnds) {
    widgets::TfrmSubModal fundo;
    EXPECT_EQ(fundo.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_TRUE(fundo.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Declared after its parent fundo, so it is destroyed first; in the opposite order the parent
    // would delete an object that lives on the stack.
    QDialog dialogo(&fundo);
    // Execute does not return while the dialog is open, so the backdrop's visibility is checked,
    // and the dialog accepted, from the watch.
    auto vigia = quandoAbrir<QDialog>([&](QDialog& d) {
        EXPECT_TRUE(fundo.isVisible());
        d.accept();
    });
    EXPECT_TRUE(fundo.Execute(dialogo));
    EXPECT_FALSE(fundo.isVisible());
}

}  // namespace
