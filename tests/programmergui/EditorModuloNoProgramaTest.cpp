/*
 * Takes the receiver and T520 Ethernet editors from the main window's model choice to the row
 * stored in the database. Both are the same class, TFrmCadModulo, so the tests tell them apart by
 * object name and by their entry in the editors list. Fields are found by name and typed into
 * while the modal window is up; once it has closed, KRV_PAINEL is read directly, which checks the
 * stored value apart from the widget. The receiver client is then reopened from that row, while
 * the T520 test builds a second editor by hand to try the direct mode.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "ProgramaComEditores.h"
#include "campos/Enderecos.h"
#include "programmer/gui/TfrmMain.h"
#include "programmer/modules/TabelaT520Eth.h"
#include "programmer/modules/gui/TFrmCadModulo.h"
#include "support/SalvaImagem.h"

using namespace programador;

namespace {

// A module editor as the main window opens it (modally): `acao` runs on it
// once it shows, then the editor is closed through "Sair".
class EditorModuloNoPrograma : public ::testing::Test, protected ProgramaComEditores {
protected:
    EditorModuloNoPrograma() { Registra(); }

    // The statements after a call rely on the window having closed, as they read what the editor
    // left in the database. A fatal assertion inside `acao` would return from that lambda alone
    // and not from the test, so the checks there are non-fatal.
    void abre(const std::function<void()>& abrir, const std::function<void(TFrmCadModulo&)>& acao) {
        NaJanelaModal<TFrmCadModulo>(abrir, acao);
    }
    // The cast gives null when the named field is not a line edit; combo and check boxes go
    // through campo() or caixaSim() instead.
    static QLineEdit* edit(TFrmCadModulo& e, const char* nome) { return qobject_cast<QLineEdit*>(e.campo(nome)); }

    // Built from the base class's data module and factory, which therefore exist before this
    // window and outlive it.
    TfrmMain principal{dm, fabrica, nullptr};
};

}  // namespace

// "Novo" with the receiver opens its editor off line: the transfer buttons
// wait for a link, the SIM groups for their boxes; the client is saved with
// its name and account and reopens with nothing to save.
TEST_F(EditorModuloNoPrograma, ReceiverClientSavedAndReopenedUnchanged) {
    principal.show();
    // The model number given here is the one later expected in the PRODUTO column.
    abre([&] { principal.EscolheModelo(7); },
         [&](TFrmCadModulo& e) {
             EXPECT_EQ(e.objectName(), "TFrmCadReceptora");
             EXPECT_EQ(e.windowTitle(), "KRV - Software Programador");
             EXPECT_EQ(editores.Editor(enlace::TJanela::EditorReceptora), &e);
             EXPECT_EQ(e.findChild<QLabel*>("lblOnLine")->text(), "off line");
             for (const char* b : {"btnDownloadCompleto", "btnUploadCompleto", "btnDownloadPagina", "btnUploadPagina",
                                   "btnEnviarConfigReporte"})
                 EXPECT_FALSE(e.botao(b)->isEnabled()) << b;
             EXPECT_TRUE(e.findChild<QToolButton*>("jvarrowbtnConectar")->isVisibleTo(&e));
             EXPECT_TRUE(e.botao("btnSalvar")->isEnabled()) << "a new row";
             // Not saved without a name.
             QTest::mouseClick(e.botao("btnSalvar"), Qt::LeftButton);
             EXPECT_EQ(Clientes(), 0);
             QTest::keyClicks(edit(e, "EdtNomeCliente"), "Central norte");
             // The field is emptied first because typed keys are added to the text it already
             // holds.
             edit(e, "edtConta")->clear();
             QTest::keyClicks(edit(e, "edtConta"), "1f34");
             EXPECT_EQ(edit(e, "edtConta")->text(), "1F34");
             edit(e, "edtTempoReportAC")->clear();
             // Typing 75 goes over the limit, and the field settles on 59 instead of refusing the
             // digits.
             QTest::keyClicks(edit(e, "edtTempoReportAC"), "75");
             EXPECT_EQ(edit(e, "edtTempoReportAC")->text(), "59");
             e.resize(760, 560);
             salvaImagem(e, "EditorReceptoraOpcoes.png");
             e.paginas()->setCurrentIndex(1);
             EXPECT_FALSE(e.campo("edtAPN1")->isEnabled()) << "SIM 1 detected automatically";
             // Each box is checked before and after ticking, and ticking the first must leave the
             // PIN locked: the two boxes unlock different fields.
             e.caixaSim("chkNaoDetectarOperadora1")->setChecked(true);
             EXPECT_TRUE(e.campo("edtAPN1")->isEnabled());
             EXPECT_FALSE(e.campo("edtPIN1")->isEnabled()) << "the PIN follows its own box";
             e.caixaSim("chkConfigurarPIN1")->setChecked(true);
             EXPECT_TRUE(e.campo("edtPIN1")->isEnabled());
             QTest::keyClicks(edit(e, "edtAPN1"), "abcdefg");
             salvaImagem(e, "EditorReceptoraComunicacao.png");
             QTest::mouseClick(e.botao("btnSalvar"), Qt::LeftButton);
             EXPECT_EQ(Clientes(), 1);
             EXPECT_FALSE(e.botao("btnSalvar")->isEnabled());
         });
    const dados::TClientDataSet linha =
        acesso.ExecutaLeitura("select PRODUTO, CAD_NOME_CLIENTE, COM_CONTA_PARTICAO_A, PROGRAMACAO_LK from KRV_PAINEL");
    EXPECT_EQ(linha.Valor(0, "PRODUTO").toInt(), 7);
    EXPECT_EQ(linha.Valor(0, "CAD_NOME_CLIENTE").toString(), "Central norte");
    EXPECT_EQ(linha.Valor(0, "COM_CONTA_PARTICAO_A").toString(), "1F34");
    const QByteArray imagem = linha.Valor(0, "PROGRAMACAO_LK").toByteArray();
    ASSERT_EQ(imagem.size(), 1536);
    // The text is stored in groups of three bytes with the first two swapped, and unused places
    // hold ff. So "abc" becomes 62 61 63, "def" becomes 65 64 66, and "g" with two fillers becomes
    // ff 67 ff.
    EXPECT_EQ(imagem.mid(campos::Posicao(4, 0), 9).toHex(), "626163656466ff67ff");

    abre([&] { principal.btnEditarClick(); },
         [&](TFrmCadModulo& e) {
             EXPECT_EQ(edit(e, "EdtNomeCliente")->text(), "Central norte");
             EXPECT_EQ(edit(e, "edtConta")->text(), "1F34");
             // The name comes back in typed order, so loading undoes the byte swap of the stored
             // image, and doing so must not count as a change.
             EXPECT_EQ(edit(e, "edtAPN1")->text(), "abcdefg");
             EXPECT_FALSE(e.botao("btnSalvar")->isEnabled());
         });
}

// "Novo" with the T520 Ethernet opens its editor: three pages, the PGM
// retention shown only for the command option, the name kept in the image
// and in the row; through the receiving program the network settings lock.
TEST_F(EditorModuloNoPrograma, T520EthernetClientFromTheMainWindow) {
    principal.show();
    abre([&] { principal.EscolheModelo(8); },
         [&](TFrmCadModulo& e) {
             EXPECT_EQ(e.objectName(), "TFrmCadT520Eth");
             EXPECT_EQ(editores.Editor(enlace::TJanela::EditorT520Eth), &e);
             EXPECT_EQ(e.paginas()->count(), 3);
             EXPECT_EQ(e.paginas()->tabText(2), "Configurações de SMS");
             auto* pgm = qobject_cast<QComboBox*>(e.campo("cbbOpcoesDePGM"));
             pgm->setCurrentIndex(1);
             // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test
             // emits it to stand for the click. Index 1 must show the retention field and index 2
             // must hide it again.
             emit pgm->activated(1);
             EXPECT_TRUE(e.campo("cbbPGMcom_sem_retencao")->isVisibleTo(&e));
             pgm->setCurrentIndex(2);
             emit pgm->activated(2);
             EXPECT_FALSE(e.campo("cbbPGMcom_sem_retencao")->isVisibleTo(&e));
             QTest::keyClicks(edit(e, "EdtNomeModulo"), "Loja 3");
             edit(e, "edtConta")->clear();
             QTest::keyClicks(edit(e, "edtConta"), "4321");
             edit(e, "edtTempDownload")->clear();
             // Here the cap is 20, so typing 25 leaves 20.
             QTest::keyClicks(edit(e, "edtTempDownload"), "25");
             EXPECT_EQ(edit(e, "edtTempDownload")->text(), "20");
             e.resize(820, 640);
             salvaImagem(e, "EditorT520EthOpcoes.png");
             e.paginas()->setCurrentIndex(1);
             salvaImagem(e, "EditorT520EthComunicacao.png");
             e.paginas()->setCurrentIndex(2);
             salvaImagem(e, "EditorT520EthSMS.png");
             QTest::mouseClick(e.botao("btnSalvar"), Qt::LeftButton);
             EXPECT_EQ(Clientes(), 1);
         });
    const dados::TClientDataSet linha = acesso.ExecutaLeitura("select PRODUTO, CAD_NOME_CLIENTE from KRV_PAINEL");
    EXPECT_EQ(linha.Valor(0, "PRODUTO").toInt(), 8);
    // The name typed in EdtNomeModulo lands in the same column as the receiver's EdtNomeCliente.
    EXPECT_EQ(linha.Valor(0, "CAD_NOME_CLIENTE").toString(), "Loja 3");

    // The mode is set before the editor is built, so the editor sees it from its construction on.
    dm.ModoDireto = true;
    dm.DtSetPainel.Insere();
    // Built on the stack and shown without a modal loop, so the checks run straight after show().
    // It needs the new row inserted above, since no main window prepares one here.
    TFrmCadModulo e(DescricaoT520Eth(), dm, &editores, {}, platform::Clock::system());
    e.show();
    EXPECT_FALSE(e.findChild<QToolButton*>("jvarrowbtnConectar")->isVisibleTo(&e));
    for (const char* campo : {"chkObterIP_auto", "jvpdrsCOM_ETH_IP_LOCAL", "edtPortaIPETHERNET2"})
        EXPECT_FALSE(e.campo(campo)->isEnabled()) << campo;
    // The lock is selective: the remote address field stays editable while the module's own
    // network fields do not.
    EXPECT_TRUE(e.campo("edtIP1")->isEnabled());
    dm.ModoDireto = false;
}
