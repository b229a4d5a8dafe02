/*
 * Drives real Qt widgets, built by TLigadorCampos over an engine with the sample table, and checks
 * both directions of the link. Typing, pasting and clicking go through the widget's filter to the
 * engine and end up as bytes in trabalho; loads and gate changes in the engine come back as text,
 * list items or hidden widgets. The fixture loads the engine first, so a widget made by cria
 * starts with the loaded value.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "TabelaExemplo.h"
#include "campos/TMotorCampos.h"
#include "campos/gui/TLigadorCampos.h"

using namespace campos;

namespace {

class LigadorFixture : public ::testing::Test {
protected:
    LigadorFixture() : trabalho(kTamanhoPainel147, 0), tela(kTamanhoPainel147, 0) {
        tela[exemplo::kVersao] = 0x35;
        trabalho = tela;
        motor.carrega(EMotivo::Leitura);
    }

    // Gives null when the widget made for the field is not a QLineEdit, so use it for text fields
    // only.
    QLineEdit* edit(const char* nome) { return qobject_cast<QLineEdit*>(ligador.cria(nome, &janela)); }
    QList<QCheckBox*> caixas(QGroupBox* grupo) { return grupo->findChildren<QCheckBox*>(); }

    std::vector<quint8> trabalho, tela;
    TMotorCampos motor{exemplo::kCampos, TAreaImagem(trabalho.data(), kTamanhoPainel147),
                       TAreaImagem(tela.data(), kTamanhoPainel147), exemplo::kProduto, exemplo::kVersao};
    TLigadorCampos ligador{motor};
    // Declared last and so destroyed first: it deletes the widgets made as its children while
    // ligador and motor still exist.
    QWidget janela;
};

}  // namespace

TEST_F(LigadorFixture, DigitarPassaPeloFiltro) {
    QLineEdit* conta = edit("edtConta");
    EXPECT_EQ(conta->text(), "0000") << "shows the loaded account";
    conta->clear();
    QTest::keyClicks(conta, "1g2b");
    EXPECT_EQ(conta->text(), "12B") << "g refused, b turned into upper case";
    EXPECT_EQ(trabalho[Posicao(25, 0)], 0x12);
    // The account 12B has three digits; the free last nibble is filled with F, giving 0x12 0xBF.
    EXPECT_EQ(trabalho[Posicao(25, 1)], 0xBF);
    EXPECT_EQ(conta->maxLength(), 4);
}

TEST_F(LigadorFixture, ColarPassaPeloMesmoFiltro) {
    QLineEdit* nome = edit("edtNomeCentral");
    QApplication::clipboard()->setText("Sala!");
    nome->paste();
    EXPECT_EQ(nome->text(), "") << "a pasted text with a refused character is refused";
    QApplication::clipboard()->setText("Sala 1");
    nome->paste();
    EXPECT_EQ(nome->text(), "Sala 1");
    EXPECT_EQ(motor.texto("edtNomeCentral"), "Sala 1");

    QLineEdit* senha = edit("edtSenhaInstalador");
    senha->clear();
    QApplication::clipboard()->setText("1234");
    senha->setFocus();
    QTest::keySequence(senha, QKeySequence::Paste);
    EXPECT_EQ(senha->text(), "") << "digit-only fields refuse paste";
}

TEST_F(LigadorFixture, NumeroAcimaDoLimiteMostraOLimite) {
    QLineEdit* rings = edit("edtNumRings");
    rings->clear();
    // Typed key by key: 4 is within the limit, the following 0 makes 40, and the field is
    // rewritten to 15.
    QTest::keyClicks(rings, "40");
    EXPECT_EQ(rings->text(), "15");
    EXPECT_EQ(trabalho[Posicao(26, 5)], 15);
}

TEST_F(LigadorFixture, MarcarTodosSoMudaCaixasHabilitadasEVisiveis) {
    auto* grupo = qobject_cast<QGroupBox*>(ligador.cria("gboxOpcoes_gerais", &janela));
    // Qt counts a child widget as visible only once its window is shown, and the buttons are
    // expected to skip boxes that are not visible.
    janela.show();
    QCheckBox* desabilitada = nullptr;
    for (QCheckBox* c : caixas(grupo))
        if (c->property("bit").toInt() == 1) desabilitada = c;
    desabilitada->setEnabled(false);
    motor.aplicaPortoes(exemplo::kProduto, 0x30, exemplo::kProduto);  // bit 10 hidden

    // The group's pair of buttons: Tag 0 marks, Tag 1 unmarks.
    auto* marcar = grupo->findChild<QToolButton*>("btnMarcarTodos");
    auto* desmarcar = grupo->findChild<QToolButton*>("btnDesmarcarTodos");
    ASSERT_TRUE(marcar && desmarcar);
    EXPECT_EQ(marcar->property("Tag").toInt(), 0);
    EXPECT_EQ(desmarcar->property("Tag").toInt(), 1);
    marcar->click();
    // Bit 1 is disabled and bit 10 hidden, which leaves 0x0001 + 0x0200. The low byte goes to 23/1
    // and the high byte to 23/0.
    EXPECT_EQ(motor.valor("gboxOpcoes_gerais").toInt(), 0x0201) << "bits 0 and 9 only";
    EXPECT_EQ(trabalho[Posicao(23, 1)], 0x01);
    EXPECT_EQ(trabalho[Posicao(23, 0)], 0x02);

    desmarcar->click();
    EXPECT_EQ(motor.valor("gboxOpcoes_gerais").toInt(), 0);
    EXPECT_EQ(trabalho[Posicao(23, 1)], 0x00);
}

TEST_F(LigadorFixture, CodigoDesconhecidoNaoMostraItem) {
    tela[Posicao(64, 2)] = 0x05;
    trabalho = tela;
    auto* combo = qobject_cast<QComboBox*>(ligador.cria("cmbAtributosZ01", &janela));
    motor.carrega(EMotivo::Banco);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->count(), 5);
    EXPECT_EQ(trabalho[Posicao(64, 2)], 0x05);

    tela[Posicao(64, 2)] = 0x17;
    tela[exemplo::kVersao] = 0x34;
    trabalho = tela;
    // The load takes the new version 0x34 from the image and closes the gated items, so the combo
    // made earlier has to rebuild its list without touching the stored 0x17.
    motor.carrega(EMotivo::Banco);
    EXPECT_EQ(combo->count(), 3) << "gated items leave the list";
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(trabalho[Posicao(64, 2)], 0x17);

    combo->setCurrentIndex(-1);
    // From no selection the key goes to the first item, DESABILITADA, whose code is 0.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(trabalho[Posicao(64, 2)], 0x00) << "choosing an item stores its code";
}

TEST_F(LigadorFixture, RotuloEGrupoSeguemOMotor) {
    auto* versao = qobject_cast<QLabel*>(ligador.cria("lblVersao", &janela));
    EXPECT_EQ(versao->text(), "3.5");
    QWidget* pgm = ligador.cria("edtTempoPGM", &janela);
    // isHidden tells whether the widget itself was hidden, so this works although the window is
    // not shown.
    EXPECT_FALSE(pgm->isHidden());
    motor.aplicaPortoes(162, 0x35, 162);
    EXPECT_TRUE(pgm->isHidden());
}

TEST_F(LigadorFixture, TempoDeDuasUnidadesSegueACaixaDaUnidade) {
    QLineEdit* tempo = edit("edtAutoTeste");
    auto* unidade = janela.findChild<QComboBox*>("cmbUnidadeAutoTeste");
    ASSERT_NE(unidade, nullptr);
    EXPECT_EQ(unidade->itemText(1), "Minutos");
    tempo->clear();
    QTest::keyClicks(tempo, "30");
    EXPECT_EQ(trabalho[Posicao(27, 0)], 30);
    unidade->setFocus();
    QTest::keyClick(unidade, Qt::Key_Down);
    // The second unit adds 200 to the stored byte: 30 becomes 230, and 205 is read back below as 5
    // with unit index 1. Zero is the exception and is stored as 0, not 200.
    EXPECT_EQ(trabalho[Posicao(27, 0)], 230) << "changing the unit writes the value again";
    tempo->clear();
    QTest::keyClicks(tempo, "0");
    EXPECT_EQ(trabalho[Posicao(27, 0)], 0) << "0 minutes is stored as 0";

    tela[Posicao(27, 0)] = 205;
    trabalho = tela;
    motor.carrega(EMotivo::Banco);
    EXPECT_EQ(tempo->text(), "5");
    EXPECT_EQ(unidade->currentIndex(), 1);
}

TEST_F(LigadorFixture, GraficoMostraUmaBarraPorCanal) {
    for (int i = 0; i < 13; ++i) tela[Posicao(60, 9) + i] = static_cast<quint8>(10 * i);
    trabalho = tela;
    QWidget* grafico = ligador.cria("chtEficienciaDeSinal", &janela);
    motor.carrega(EMotivo::Leitura);
    const auto barras = grafico->findChildren<QProgressBar*>();
    ASSERT_EQ(barras.size(), 13);
    // 120 lies above the default maximum of a QProgressBar, 100, and Qt ignores values out of
    // range, so this also checks that the bar's range was widened. Bar labels count from 1.
    EXPECT_EQ(barras[12]->value(), 120);
    EXPECT_EQ(barras[0]->format(), "1");
}

int main(int argc, char** argv) {
    // No screen: the widgets run offscreen, also while CTest lists the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before a test creates a widget, and reads the platform variable when built, so
    // the variable is set above it.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
