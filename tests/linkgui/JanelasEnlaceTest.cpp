/*
 * Exercises the link windows as a user would, with simulated keys and clicks, and reads their
 * public widgets back. The windows work on objects the test owns, such as an image, a set of
 * counters, a dial-up or modem profiles in a test database, so their effects can be checked there
 * as well. Message boxes are modal and would stop the test, so their answer is queued before the
 * click that opens them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "data/TAcessoBD.h"
#include "link/gui/TFrmDialogConexaoRemota.h"
#include "link/gui/TFrmLocalizarDispNaRede.h"
#include "link/gui/TFrmTesteComando.h"
#include "link/gui/TfrmConectaAlarme.h"
#include "link/gui/TfrmConfigModem.h"
#include "link/gui/TfrmStatus.h"
#include "platform/ManualClock.h"
#include "support/SalvaImagem.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"
#include "widgets/TCabecalhoGrade.h"

using namespace enlace;

namespace {

// Answers the next modal box with its default button.
void fechaProximaCaixa() {
    // The zero timer fires in the next event loop to run, which is the box's own. That is why this
    // must be called before the click that opens the box; afterwards the test would already be
    // blocked. If no message box is active by then, nothing happens.
    QTimer::singleShot(0, [] {
        if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            caixa->done(caixa->defaultButton() ? caixa->standardButton(caixa->defaultButton()) : QMessageBox::Ok);
    });
}

QString celula(const TfrmConfigModem& janela, int linha, int coluna) {
    return janela.DBGrdModens.model()->index(linha, coluna).data().toString();
}

QStringList itens(const QListWidget& lista) {
    QStringList r;
    for (int i = 0; i < lista.count(); ++i) r << lista.item(i)->text();
    return r;
}

}  // namespace

// Passing a count shows the gauge with that maximum; leaving it out shows the waiting bar instead,
// even when the gauge was visible before. Escape works as a cancel: one signal, the flag set and
// the window hidden.
TEST(TfrmStatusTest, WaitTextGaugeOrBarAndCancel) {
    TfrmStatus janela("Software Programador KRV");
    QSignalSpy cancelar(&janela, &TfrmStatus::Cancelar);
    janela.MostraAguarde(TextoAguarde(0x86), 5);
    EXPECT_EQ(janela.Label3.text(), "Aguarde! Enviando programação de sensores.");
    EXPECT_TRUE(janela.Gauge1.isVisible());
    EXPECT_FALSE(janela.JvWaitingGradient1.isVisible());
    EXPECT_EQ(janela.Gauge1.maximum(), 5);
    janela.MostraAguarde(TextoAguarde(0xE3));
    EXPECT_FALSE(janela.Gauge1.isVisible());
    EXPECT_TRUE(janela.JvWaitingGradient1.isVisible());
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_EQ(cancelar.size(), 1);
    EXPECT_TRUE(janela.Cancelado());
    EXPECT_FALSE(janela.isVisible());
}

// The test emits the dial-up's signals itself, so the window is followed step by step without a
// modem. The port map is empty and no device is opened.
TEST(TfrmConectaAlarmeTest, FollowsTheDialUpStepsAndCancels) {
    platform::ManualClock clock;
    TTemposEnlace tempos;
    TPortaSerial porta({});
    TTransporteSerial transporte(clock, tempos, porta);
    TEstadoProgramacao estado;
    ConectaAlarme alarme(clock, transporte, transporte, estado, {});
    // The transport is passed twice because ConectaAlarme takes it in two separate roles.
    TfrmConectaAlarme janela(alarme, PassosDiscagem(3, "5551234", true, false, true), "Software Programador KRV");
    janela.show();
    // At show the port is open (done) and the modem's set-up is current.
    EXPECT_EQ(itens(janela.JvInstallLabel1).value(0), "✔ Software conectado a porta Com 3");
    EXPECT_EQ(itens(janela.JvInstallLabel1).value(1), "➜ Configurando o Modem .");
    EXPECT_TRUE(janela.Button2.isVisible());
    EXPECT_FALSE(janela.Button2.isEnabled());

    emit alarme.EtapaMudou(TEtapaDiscagem::Discando);
    emit alarme.MostraBotao();
    const QStringList l = itens(janela.JvInstallLabel1);
    EXPECT_EQ(l.value(1), "✔ Configurando o Modem .");
    EXPECT_EQ(l.value(2), "➜ Discando para telefone nº 5551234");
    EXPECT_EQ(l.value(3), "    Pressione o botão abaixo no segundo ring de chamada");
    EXPECT_EQ(l.value(6), "    Conectando ao painel de alarme por Callback");
    EXPECT_TRUE(janela.Button2.isEnabled());

    // Waiting for the callback starts another list, so the new step is found at index 0 and not
    // after the dialling steps.
    emit alarme.EtapaMudou(TEtapaDiscagem::AguardaCallback);
    EXPECT_EQ(itens(janela.JvInstallLabel1).value(0), "➜ Aguardando chamada (callback) da central de alarme");

    QTest::mouseClick(&janela.Button1, Qt::LeftButton);  // "Cancelar": the dial-up hangs up and ends
    // Hanging up is timed by the manual clock, so it needs both the advance and a tick to reach
    // its end.
    clock.advanceMs(3000);
    alarme.tick();
    EXPECT_TRUE(alarme.Terminado());
    EXPECT_FALSE(janela.isVisible());
}

// The fields and the image are kept in step: typing in a field or choosing a discovered device
// changes the image at once, before OK is pressed. OK itself checks the password and closes the
// dialog only when its length is right.
TEST(TFrmDialogConexaoRemotaTest, ChecksFieldsWritesTheImageAndTakesADiscoveredDevice) {
    // A zeroed image counts as never written, and the dialog then starts from the address and port
    // given to it.
    TImagem imagem{};
    TFrmDialogConexaoRemota janela(imagem, "10.0.0.9", "2000");
    EXPECT_EQ(janela.edtIP.text(), "10.0.0.9");  // the image was never written
    janela.show();
    QTest::keyClicks(&janela.edtSenha, "12345");
    QTest::mouseClick(&janela.btnOk, Qt::LeftButton);
    EXPECT_EQ(janela.Balao(), "A senha deve conter 4 ou 6 dígitos.");
    // Five digits are neither 4 nor 6, so the balloon appears and the dialog stays open with no
    // result.
    EXPECT_EQ(janela.result(), 0);

    janela.edtIP.clear();
    QTest::keyClicks(&janela.edtIP, "panel 1.lan");  // the blank is refused by the field
    EXPECT_EQ(janela.edtIP.text(), "panel1.lan");
    EXPECT_EQ(LeCampo(imagem, kCampoIP), "panel1.lan");

    // Localizar takes the place of the discovery window, so the search button returns this device
    // without any network traffic.
    janela.Localizar = [] { return TDispositivoRede{"Zentra 32 Zolt", "192.168.0.77", "9000"}; };
    QTest::mouseClick(&janela.btnPesquisar, Qt::LeftButton);
    EXPECT_EQ(janela.edtIP.text(), "192.168.0.77");
    EXPECT_EQ(LeCampo(imagem, kCampoPorta), "9000");

    // setText replaces the five digits typed earlier; more key clicks would have been added to
    // them.
    janela.edtSenha.setText("1234");
    QTest::mouseClick(&janela.btnOk, Qt::LeftButton);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
}

// A UDP socket in the test plays the device and answers any datagram it gets. It lives in the same
// thread as the window, so both make progress only while waitUntil runs the event loop.
TEST(TFrmLocalizarDispNaRedeTest, ListsTheDevicesThatAnswerAndRefusesAnEmptyChoice) {
    QUdpSocket dispositivo;
    ASSERT_TRUE(dispositivo.bind(QHostAddress::AnyIPv4, 0));
    QObject::connect(&dispositivo, &QUdpSocket::readyRead, [&] {
        while (dispositivo.hasPendingDatagrams()) {
            const QNetworkDatagram d = dispositivo.receiveDatagram();
            // The literal is split after the last escape because a hexadecimal escape takes every
            // hex digit that follows, and the digits of 2001 would become part of it.
            dispositivo.writeDatagram(QByteArray("\x01ZENTRA20E\r\n\x03"
                                                 "2001\r\n"),
                                      d.senderAddress(), d.senderPort());
        }
    });
    QUdpSocket livre;
    // Binding to port 0 and closing again yields a port number that was free a moment ago, for the
    // window to listen on.
    ASSERT_TRUE(livre.bind(QHostAddress::AnyIPv4, 0));
    const quint16 local = livre.localPort();
    livre.close();
    // The loopback address and mask keep the search on this machine, and the collecting time is
    // cut to 300 ms to keep the test short.
    TFrmLocalizarDispNaRede janela({.portaPedido = dispositivo.localPort(), .portaLocal = local, .coletaMs = 300},
                                   TRedeLocal{QHostAddress("127.0.0.1"), QHostAddress("255.0.0.0")});
    janela.show();  // searches at once
    EXPECT_FALSE(janela.btnSelecionar.isEnabled());
    ASSERT_TRUE(testsupport::waitUntil([&] { return janela.btnSelecionar.isEnabled(); }, 5000));
    ASSERT_EQ(janela.grdDispositivos.model()->rowCount(), 1);
    EXPECT_EQ(janela.grdDispositivos.model()->index(0, 0).data().toString(), "Zentra 20 Ethernet");
    EXPECT_TRUE(janela.grdDispositivos.Cabecalho().TitulosBotoes()) << "the discovery grid is the themed one";
    QTest::mouseClick(&janela.btnSelecionar, Qt::LeftButton);
    ASSERT_TRUE(janela.Selecionado());
    // The port comes from the text of the answer, not from the socket the answer was sent from.
    EXPECT_EQ(janela.Selecionado()->porta, "2001");
}

TEST(TFrmTesteComandoTest, CountersAndMaskedLog) {
    TDepuracaoEnlace depuracao;
    TFrmTesteComando janela(depuracao);
    janela.Enviado(QByteArray("\xB3\x74\x12\x34\xFF", 5));
    depuracao.RxCorreto = 1;
    // The counters are plain fields, so a value written straight into them reaches the labels only
    // after this call.
    janela.AtualizaContadores();
    EXPECT_EQ(janela.lblRxCorreto.text(), "1 (100.0%)");
    // The byte 0x12 was part of the frame but must not be readable in the log.
    EXPECT_FALSE(janela.memoTX.toPlainText().contains("[12]"));
    janela.edtEnviados.setValue(0);  // resets the other counters
    EXPECT_EQ(depuracao.RxCorreto, 0);
}

// A double-click sets a counter to 0 (the sent count: all of them) and clears a log.
TEST(TFrmTesteComandoTest, DoubleClickZeroesACounterAndClearsALog) {
    TDepuracaoEnlace depuracao;
    TFrmTesteComando janela(depuracao);
    janela.show();
    depuracao.Enviados = 4;
    depuracao.ErroTimeout = 2;
    depuracao.ErroCheckSum = 1;
    janela.Recebido("KRV\x36");
    QTest::mouseDClick(&janela.lblErroTimeout, Qt::LeftButton);
    EXPECT_EQ(depuracao.ErroTimeout, 0);
    EXPECT_EQ(depuracao.ErroCheckSum, 1);
    EXPECT_EQ(depuracao.Enviados, 4);
    EXPECT_EQ(janela.lblErroTimeout.text(), "0 (0.0%)");
    // The mouse event has to go to the line edit inside the spin box, since that child is what a
    // user's click would hit.
    QTest::mouseDClick(janela.edtEnviados.findChild<QLineEdit*>(), Qt::LeftButton);
    EXPECT_EQ(depuracao.Enviados, 0);
    EXPECT_EQ(depuracao.ErroCheckSum, 0);
    // Zeroing the counters leaves the logs alone; it also shows there was text for the next
    // double-click to clear.
    EXPECT_FALSE(janela.memoRX.toPlainText().isEmpty());
    // A text area gets its mouse events through its viewport, so the click is sent there.
    QTest::mouseDClick(janela.memoRX.viewport(), Qt::LeftButton);
    EXPECT_TRUE(janela.memoRX.toPlainText().isEmpty());
}

namespace {

// The four factory profiles, the first the default.
class TfrmConfigModemTest : public ::testing::Test {
protected:
    TfrmConfigModemTest() {
        perfis.InsereModensFabrica();
        perfis.DefinePadrao(1);
    }

    // acesso works on the database opened by banco, and perfis works on acesso, so they must be
    // built in this order and are destroyed in reverse.
    testsupport::TestDatabase banco{testsupport::TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TPerfisModem perfis{acesso};
};

}  // namespace

// The refused save leaves the edit open, so the second click on the save button works on the same
// changes without pressing edit again. Each takeFirst empties the spy, so the next one reads the
// message of its own save.
TEST_F(TfrmConfigModemTest, SavesTheDefaultProfileAndRefusesAnEmptyDigit) {
    TfrmConfigModem janela(perfis, {});
    QSignalSpy mensagens(&janela, &TfrmConfigModem::Mensagem);
    janela.show();
    ASSERT_EQ(janela.DBGrdModens.model()->rowCount(), 4);
    EXPECT_EQ(celula(janela, 0, 2), "SIM");
    EXPECT_FALSE(janela.PNGBtnApagar.isEnabled());  // the default profile
    QTest::mouseClick(&janela.PNGBtnEditar, Qt::LeftButton);
    EXPECT_FALSE(janela.edtNome.isEnabled());  // a built-in name
    janela.chkHabPausa.setChecked(true);
    janela.rgAltoFalante.button(2)->setChecked(true);
    janela.tbVolume.setValue(3);
    janela.edtDigito.clear();
    fechaProximaCaixa();
    QTest::mouseClick(&janela.PNGBtnGravar, Qt::LeftButton);
    EXPECT_EQ(mensagens.takeFirst().first().toString(), "'' is not a valid integer value");
    janela.edtDigito.setText("0");
    janela.edtDuracao.setText("4");
    fechaProximaCaixa();
    QTest::mouseClick(&janela.PNGBtnGravar, Qt::LeftButton);
    EXPECT_EQ(mensagens.takeFirst().first().toString(), "Configurações salvas com sucesso!");
    // The chosen settings show up in the command string: speaker button 2 as M2, volume 3 as L3
    // and duration 4 as S8=4. The blank at the end is part of the stored text.
    EXPECT_EQ(celula(janela, 0, 1), "V0 E0 X3 S7=120 S10=255 &N1 M2 L3 S8=4 ");
}

// "Incluir" or "Editar" keep the current profile; "Gravar" and "Cancelar"
// return to it, also when the saved profile is a new row.
TEST_F(TfrmConfigModemTest, GravarAndCancelarReturnToTheProfileCurrentWhenTheEditBegan) {
    TfrmConfigModem janela(perfis, {});
    janela.resize(760, 640);
    janela.show();
    const QString marcado = celula(janela, 2, 0);
    janela.DBGrdModens.setCurrentIndex(janela.DBGrdModens.model()->index(2, 0));
    salvaImagem(janela, "TfrmConfigModem.png");

    QTest::mouseClick(&janela.PNGBtnIncluir, Qt::LeftButton);
    // The grid is locked during an edit, so the current row cannot change under the fields.
    EXPECT_FALSE(janela.DBGrdModens.isEnabled());
    janela.edtNome.setText("Modem novo");
    janela.edtConfig.setText("V0 E0");
    janela.edtDigito.setText("0");
    janela.edtDuracao.setText("2");
    fechaProximaCaixa();
    QTest::mouseClick(&janela.PNGBtnGravar, Qt::LeftButton);
    ASSERT_EQ(janela.DBGrdModens.model()->rowCount(), 5);
    // The comparison is by name and not by row number, because a new row may move the others.
    EXPECT_EQ(celula(janela, janela.DBGrdModens.currentIndex().row(), 0), marcado);
    EXPECT_EQ(janela.edtNome.text(), marcado);

    janela.DBGrdModens.setCurrentIndex(janela.DBGrdModens.model()->index(1, 0));
    const QString outro = celula(janela, 1, 0);
    QTest::mouseClick(&janela.PNGBtnEditar, Qt::LeftButton);
    QTest::mouseClick(&janela.PNGBtnCancelar, Qt::LeftButton);
    // Cancelling adds no row, so here the row number itself can be compared.
    EXPECT_EQ(janela.DBGrdModens.currentIndex().row(), 1);
    EXPECT_EQ(janela.edtNome.text(), outro);
}
