#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ProgramaComEditores.h"
#include "programmer/gui/TfrmMain.h"
#include "programmer/modules/gui/TFrmCadLK.h"
#include "support/SalvaImagem.h"

using namespace programador;
using namespace programador::campolk70;

namespace {

// The LK70 editor as the main window opens it (modally): `acao` runs on it
// once it shows, then the editor is closed through "Sair".
class EditorLK70NoPrograma : public ::testing::Test, protected ProgramaComEditores {
protected:
    EditorLK70NoPrograma() { Registra(); }

    void abre(const std::function<void()>& abrir, const std::function<void(TFrmCadLK&)>& acao) {
        bool executou = false;
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<TFrmCadLK*>(QApplication::activeModalWidget());
            ASSERT_TRUE(editor);
            acao(*editor);
            executou = true;
            editor->close();
        });
        abrir();
        EXPECT_TRUE(executou);
    }
    static QLineEdit* edit(TFrmCadLK& e, const char* nome) { return qobject_cast<QLineEdit*>(e.campo(nome)); }
    int clientes() { return acesso.ExecutaLeitura("select count(*) QTDE from KRV_PAINEL").Inteiro(0, "QTDE"); }

    TfrmMain principal{dm, fabrica, nullptr};
};

}  // namespace

// "Novo" with the LK70 model opens its editor on a new row: the defaults
// shown, the client saved with its name, an edit capped; reopened from the
// list, nothing to save until the name changes.
TEST_F(EditorLK70NoPrograma, NovoClienteSalvoEReabertoSemAlteracao) {
    principal.show();
    abre([&] { principal.EscolheModelo(2); },
         [&](TFrmCadLK& e) {
             EXPECT_EQ(e.paginas()->currentIndex(), kPaginaCliente);
             EXPECT_EQ(edit(e, kConta)->text(), kContaPadraoLK70);
             EXPECT_EQ(edit(e, kSenhaMestre)->text(), "9375");
             EXPECT_FALSE(e.campo(kSenhaAtivacao)->isVisibleTo(&e));
             EXPECT_FALSE(e.campo(kTempoEngana)->isVisibleTo(&e));
             EXPECT_FALSE(e.botao("btnProgramacaoPadrao")->isVisibleTo(&e));
             EXPECT_TRUE(e.botao("btnSalvar")->isEnabled()) << "a new row";
             // Saving without a name is refused with the balloon on the name.
             QTest::mouseClick(e.botao("btnSalvar"), Qt::LeftButton);
             EXPECT_EQ(clientes(), 0);
             QTest::keyClicks(edit(e, kNome), "Sitio");
             QTest::keyClicks(edit(e, kFoneDiscar), "1133334444");
             e.paginas()->setCurrentIndex(kPaginaProgramacao);
             // The periodic test decides the units and the auto-test fields.
             auto* teste = qobject_cast<QComboBox*>(e.campo(kTestePeriodico));
             EXPECT_FALSE(e.campo(kPrimeiroTeste)->isEnabled());
             teste->setCurrentIndex(1);
             emit teste->activated(1);
             EXPECT_TRUE(e.campo(kPrimeiroTeste)->isEnabled());
             EXPECT_EQ(qobject_cast<QLabel*>(e.campo("lblUnidadeIntervaloAT"))->text(), "Hora(s)");
             edit(e, kAjuste)->clear();
             QTest::keyClicks(edit(e, kAjuste), "70");
             EXPECT_EQ(edit(e, kAjuste)->text(), "59");
             e.resize(640, 480);
             salvaImagem(e, "EditorLK70Programacao.png");
             QTest::mouseClick(e.botao("btnSalvar"), Qt::LeftButton);
             EXPECT_EQ(clientes(), 1);
             EXPECT_FALSE(e.botao("btnSalvar")->isEnabled());
         });
    EXPECT_EQ(dm.DtSetPainel.Estado(), enlace::TRegistro::TEstado::Fechado);

    const dados::TClientDataSet linha =
        acesso.ExecutaLeitura("select PRODUTO, CAD_NOME_CLIENTE, PROGRAMACAO_LK from KRV_PAINEL");
    EXPECT_EQ(linha.Valor(0, "PRODUTO").toInt(), 2);
    EXPECT_EQ(linha.Valor(0, "CAD_NOME_CLIENTE").toString(), "Sitio");
    const QByteArray imagem = linha.Valor(0, "PROGRAMACAO_LK").toByteArray();
    ASSERT_EQ(imagem.size(), 23);
    EXPECT_EQ(quint8(imagem[1]), 59);
    EXPECT_EQ(quint8(imagem[2]), 1);

    abre([&] { principal.btnEditarClick(); },
         [&](TFrmCadLK& e) {
             EXPECT_EQ(edit(e, kNome)->text(), "Sitio");
             EXPECT_EQ(edit(e, kAjuste)->text(), "59");
             EXPECT_FALSE(e.botao("btnSalvar")->isEnabled());
             QTest::keyClicks(edit(e, kNome), "s");
             e.detectaAlteracao();
             EXPECT_TRUE(e.botao("btnSalvar")->isEnabled());
             QTest::keyClick(edit(e, kNome), Qt::Key_Backspace);
             e.detectaAlteracao();
             EXPECT_FALSE(e.botao("btnSalvar")->isEnabled());
             salvaImagem(e, "EditorLK70Cliente.png");
         });
}

// Without permission 2 the passwords show as stars and cannot be edited;
// the image keeps their digits.
TEST_F(EditorLK70NoPrograma, SemPermissaoAsSenhasSoSeOcultamNaTela) {
    dm.PermissoesUsuario = "101";
    dm.DtSetPainel.Insere();
    TFrmCadLK e(dm, &editores);
    e.show();
    for (const char* senha : {kSenhaMestre, kSenhaUsuario}) {
        EXPECT_EQ(edit(e, senha)->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(edit(e, senha)->isEnabled());
    }
    EXPECT_EQ(e.editor().Matriz().mid(5, 4).toHex(), "93757469");
    EXPECT_EQ(editores.Editor(enlace::TJanela::EditorLK70), &e);
}
