// The main window follows the model, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "moduleprogrammer/gui/TfrmConfig.h"
#include "moduleprogrammer/gui/TfrmMainProgramadorT520.h"
#include "platform/VersaoPrograma.h"
#include "support/SalvaImagem.h"
#include "widgets/TBalao.h"

using namespace t520;

namespace {

class JanelaTest : public ::testing::Test {
protected:
    // The arguments are a command line as the program would get it. Files the window reads at its
    // start must be written before this call. The window is activated because some tests move the
    // keyboard focus.
    std::unique_ptr<TfrmMainProgramadorT520> abre(const QStringList& args = {}) {
        auto janela = std::make_unique<TfrmMainProgramadorT520>(leLinhaDeComando(args), m_pasta.path() + "/");
        janela->show();
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        return janela;
    }
    // Looks a child up by type and object name. A missing one is reported by name but still
    // returned as null, and the calling test goes on with it.
    template <class W>
    static W* filho(QWidget& janela, const char* nome) {
        W* w = janela.findChild<W*>(nome);
        EXPECT_TRUE(w) << nome;
        return w;
    }

    // A file of the program folder, with these bytes.
    void escreve(const QString& nome, const QByteArray& bytes) const {
        // A failed assertion leaves only this function, not the test. The file is closed when f
        // goes out of scope, so its bytes are on disk before a window opens.
        QFile f(m_pasta.path() + "/" + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Each test has a fixture of its own and so a fresh folder, removed with it; settings never
    // pass from one test to another.
    QTemporaryDir m_pasta;
};

TEST_F(JanelaTest, EnablingFollowsTheModel) {
    auto janela = abre();
    auto* tempo = filho<QLineEdit>(*janela, "edtTempPGM1");
    EXPECT_FALSE(tempo->isEnabled());
    // The click goes to the widget, so the test covers the whole way: from the button to the model
    // and back to the enabling of the time field.
    QTest::mouseClick(filho<QRadioButton>(*janela, "optPGM1semRet"), Qt::LeftButton);
    EXPECT_TRUE(tempo->isEnabled());
    EXPECT_FALSE(filho<QRadioButton>(*janela, "optPGM1comRet")->isChecked());
    EXPECT_FALSE(filho<QLineEdit>(*janela, "edtConta_Mod")->isEnabled());
    // A field with a description shows it above the character limit; one without shows the limit
    // alone.
    EXPECT_EQ(filho<QLineEdit>(*janela, "edtConta")->toolTip(), "Conta do módulo\n4 caracteres permitidos.");
    EXPECT_EQ(filho<QLineEdit>(*janela, "edtIP2")->toolTip(), "32 caracteres permitidos.");
    EXPECT_TRUE(filho<QCheckBox>(*janela, "chkModoDuplo")->isHidden());
    EXPECT_EQ(filho<QLineEdit>(*janela, "edtCliente")->text(), TModeloModulo::kPlaceholderCliente);
    EXPECT_FALSE(filho<QWidget>(*janela, "btnHelp")->isVisible());
    EXPECT_TRUE(filho<QWidget>(*janela, "btnSair")->isVisible());
}

// The SIM cards cannot be changed there, and look it: a disabled edit is
// not painted like one that can be typed in.
TEST_F(JanelaTest, RelayStandardModelShowsItsSimCardsDisabled) {
    // Each argument is a letter and "KRV" followed by the value: -I fills in the IMEI and -N the
    // client. Without -T the model is the standard one.
    auto janela = abre({"-IKRV123", "-PKRV2034", "-NKRVLoja"});
    auto* apn = filho<QLineEdit>(*janela, "edtAPN1");
    auto* conta = filho<QLineEdit>(*janela, "edtConta");
    EXPECT_FALSE(apn->isEnabled());
    ASSERT_TRUE(conta->isEnabled());
    // Takes the colour near the right edge at half height, inside the frame and away from text,
    // which starts on the left.
    const auto fundo = [](QLineEdit* e) { return e->grab().toImage().pixelColor(e->width() - 4, e->height() / 2); };
    EXPECT_NE(fundo(apn), fundo(conta));
    salvaImagem(*janela, "ProgramadorT520-relay.png");
    EXPECT_FALSE(filho<QComboBox>(*janela, "cmbOperadora2")->isEnabled());
    EXPECT_EQ(filho<QLineEdit>(*janela, "edtIMEImodulo")->text(), "123");
    EXPECT_EQ(filho<QLineEdit>(*janela, "edtCliente")->text(), "Loja");
}

TEST_F(JanelaTest, TypingGoesThroughTheFilterAndTheLimit) {
    auto janela = abre();
    auto* conta = filho<QLineEdit>(*janela, "edtConta");
    QTest::keyClicks(conta, "Ab1");
    // The "A" is refused and the "b" becomes a capital.
    EXPECT_EQ(conta->text(), "B1");
    EXPECT_EQ(janela->modelo().texto("edtConta"), "B1");
    auto* keepAlive = filho<QLineEdit>(*janela, "edtKeepAlive");
    QTest::keyClicks(keepAlive, "300");
    // At the third key the value would be 300, above the maximum, and it is set to 255.
    EXPECT_EQ(keepAlive->text(), "255");
}

TEST_F(JanelaTest, ARedEditGetsItsNormalColourBackAfterFocusInAndOut) {
    auto janela = abre();
    auto* porta = filho<QLineEdit>(*janela, "edtPorta1");
    // Read before the field is marked, so the test does not depend on the colours of the style in
    // use.
    const QColor normal = porta->palette().color(QPalette::Base);
    janela->modelo().defineTexto("edtPorta1_Mod", "2035");
    // The marks appear only after this call and the comparison, in this order, with the module's
    // value already filled in.
    janela->modelo().iniciaEscrita();
    janela->modelo().Verifica_Campos_Diferentes(false);
    EXPECT_EQ(porta->palette().color(QPalette::Base), QColor(Qt::red));
    porta->setFocus();
    // Lets the focus events be handled before the focus moves on; the colour is checked after both
    // the entry and the exit.
    QApplication::processEvents();
    filho<QLineEdit>(*janela, "edtIP1")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(porta->palette().color(QPalette::Base), normal);
    // The model's mark must go too, not only the colour on the screen.
    EXPECT_FALSE(janela->modelo().vermelho("edtPorta1"));
}

TEST_F(JanelaTest, MarkersAndTheDualModeBalloon) {
    auto janela = abre({"-PKRV2034", "-TKRVnesko"});
    TModeloModulo& m = janela->modelo();
    // Only the module's side has this option marked, so the two sides differ and the marker
    // appears at the other option.
    m.marca("optPGM1semRet_mod");
    m.iniciaEscrita();
    m.Verifica_Campos_Diferentes(false);
    // isHidden looks at the label's own state, so the result does not depend on whether its
    // parents are visible.
    EXPECT_FALSE(filho<QLabel>(*janela, "ImgOptPGM1comRet")->isHidden());
    EXPECT_TRUE(filho<QLabel>(*janela, "ImgOptPGM1semRet")->isHidden());

    // Equal pairs leave the two equal ports as the reason for the refusal, which must reach the
    // balloon.
    for (const char* c : {"edtIP1", "edtPorta1", "edtAPN1", "edtIP2", "edtPorta2"}) {
        m.defineTexto(c, "1");
        m.defineTexto(QString(c) + "_Mod", "1");
    }
    m.marca("chkModoDuplo");
    m.marca("chkModoDuplo_Mod");
    janela->btnEnviarProgramacaoClick();
    EXPECT_EQ(janela->balao().texto(),
              "Em modo duplo de operação é necessário programar uma porta diferente para um dos IPs.");
}

TEST_F(JanelaTest, SpanishChangesTheAccountCaptionOnly) {
    // The bytes are Latin-1 for "çõ". The literal is split because a hexadecimal escape would
    // otherwise take the "e" that follows as one more digit.
    escreve("Prog.INI",
            "[Configura\xE7\xF5"
            "es]\r\nIdioma=espanhol\r\n");
    auto janela = abre();
    EXPECT_EQ(filho<QLabel>(*janela, "Label1")->text(), "Conta em esp");
}

TEST_F(JanelaTest, EndingFromTheLanguageQuestionClosesWithoutAskingAgain) {
    auto janela = abre();
    // Nobody answers a box here, so an exit question would hold up the test instead of letting the
    // window close.
    emit filho<TfrmConfig>(*janela, "TfrmConfig")->encerrarPrograma();
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(JanelaTest, SettingsListTheMappedPortAndWriteProgIni) {
    const QString pasta = m_pasta.path() + "/";
    // An empty ordinary file takes the place of the serial device that COM5 is mapped to.
    escreve("porta5", {});
    escreve("config.ini", "[PORTAS_SERIAIS]\r\nCOM5=" + (pasta + "porta5").toLocal8Bit() + "\r\n");
    escreve("Prog.INI",
            "[Configura\xE7\xF5"
            "es]\r\nComPort=5\r\nReceberProg=0\r\n");

    auto janela = abre();
    auto* dialogo = filho<TfrmConfig>(*janela, "TfrmConfig");
    dialogo->FormShow(false);
    auto* lista = filho<QComboBox>(*dialogo, "cbbPortaSerial");
    EXPECT_TRUE(lista->isEnabled());
    EXPECT_EQ(lista->currentText(), "COM 5");
    filho<QCheckBox>(*dialogo, "CheckBox1")->setChecked(true);
    QTest::mouseClick(filho<QPushButton>(*dialogo, "Button1"), Qt::LeftButton);
    // Read again from the disk, so it shows what was written and not what the dialog holds. The
    // file had ReceberProg at 0 and no language, which comes back as "portugues".
    const TConfiguracaoProg gravada = TConfiguracaoProg::le(pasta);
    EXPECT_EQ(gravada.ComPort, "5");
    EXPECT_TRUE(gravada.ReceberProg);
    EXPECT_EQ(gravada.Idioma, "portugues");

    dialogo->FormShow(true);  // a connection is up
    EXPECT_FALSE(lista->isEnabled());
}

TEST_F(JanelaTest, SavingWithoutAClientNameShowsTheBalloon) {
    auto janela = abre();
    // The client field is not empty at this point: it holds the placeholder, which must count as
    // no name.
    janela->btnSalvarClick();
    EXPECT_EQ(janela->balao().texto(), "Para salvar uma programação é necessário o nome do cliente");
}

// The questions are the programs' shared box: "Sim" and "Não", "Não" the
// default, under the program's title and version like the window; answering
// "Não" to the exit question keeps the window.
TEST_F(JanelaTest, ClosingAsksWithSimAndNao) {
    auto janela = abre();
    const QString titulo = QStringLiteral("Programador T-520 / T-520 Orvel ") + platform::kVersaoArquivo;
    EXPECT_EQ(janela->windowTitle(), titulo);
    QStringList botoes;
    QString padrao;
    QString tituloCaixa;
    // close() does not return until the box is answered, so the answer has to come from a timer
    // that fires inside the box's own event loop.
    QTimer responde;
    QObject::connect(&responde, &QTimer::timeout, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box may not be up yet at this tick; the next one tries again.
        if (!caixa) return;
        for (QAbstractButton* b : caixa->buttons()) botoes << b->text();
        padrao = caixa->defaultButton() ? caixa->defaultButton()->text() : QString();
        tituloCaixa = caixa->windowTitle();
        salvaImagem(*caixa, "ProgramadorT520-sair.png");
        // Clicking ends the box, and with it the wait inside close().
        caixa->button(QMessageBox::No)->click();
    });
    responde.start(10);
    janela->close();
    responde.stop();
    // The order of the buttons depends on the platform's style, so they are sorted before
    // comparing.
    botoes.sort();
    EXPECT_EQ(botoes, QStringList({QString::fromUtf8("Não"), "Sim"}));
    EXPECT_EQ(padrao, QString::fromUtf8("Não"));
    EXPECT_EQ(tituloCaixa, titulo);
    EXPECT_TRUE(janela->isVisible());
}

}  // namespace
