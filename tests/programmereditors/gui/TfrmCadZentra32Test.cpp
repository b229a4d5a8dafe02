/*
 * Runs the Zentra 32 editor window against simulated panels, one on a serial line and, in one
 * test, another on the network. The tests connect through the menu and its dialogs, wait for the
 * link to go idle, and then look at three things: the widgets, the blocks the panel was asked for,
 * and the panel's memory image. The two round trips change a private copy of the image along with
 * the widgets and expect both to match after sending. The rest cover page keys, the mouse wheel,
 * the mark-all buttons, closing with Esc and the wireless lists. Most steps depend on the previous
 * exchange having finished.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include "DMDeTeste.h"
#include "FixtureZentra32.h"
#include "LeiturasZentra32.h"
#include "PainelNaLinha.h"
#include "PainelNaRede.h"
#include "campos/TMotorCampos.h"
#include "link/OnLine.h"
#include "link/gui/TFrmDialogConexaoRemota.h"
#include "platform/EnvironmentVariables.h"
#include "programmer/editors/gui/TFrmApreender.h"
#include "programmer/editors/gui/TGradeSemFio.h"
#include "programmer/editors/gui/TPaginaSemFio.h"
#include "programmer/editors/gui/TfrmCadZentra32.h"
#include "programmer/modules/gui/TfrmDialogSerial.h"
#include "support/SalvaImagem.h"
#include "support/Wait.h"
#include "widgets/TBalao.h"
#include "widgets/ThemedDBGrid.h"

using namespace programador;
using enlace::Posicao;
using testsupport::waitUntil;

namespace {

// The Zentra 32 editor window with a simulated panel on its serial line
// (COM1) and another on the network.
struct JanelaZentra32 {
    JanelaZentra32() {
        qputenv(platform::env::kDialogosPadrao.name, "1");  // message boxes answer themselves
        tempos.pausaEnvioMs = 1;
        tempos.tempoRespostaMs = 2000;
        // The port map has to be in the data module before the window is created, since "COM 1" in
        // the port chooser leads to the simulated line through it.
        programa.dm.DefineMapaPortas(linha.linha.mapa);
        janela = std::make_unique<TfrmCadZentra32>(TContextoEditor147{.clock = platform::Clock::system(),
                                                                      .tempos = tempos,
                                                                      .dm = programa.dm,
                                                                      .portas = linha.linha.mapa,
                                                                      .velocidadeCabo = 250000,
                                                                      .configDireto = [] {
                                                                          return enlace::TConfigDireto{"F", {}};
                                                                      }});
        janela->resize(1100, 750);
        janela->show();
    }

    // Looks a widget up by object name. A name that is not found fails the test with that name in
    // the message and gives null, which the callers go on to use directly.
    template <typename W>
    W* campo(const QString& nome) const {
        W* w = janela->findChild<W*>(nome);
        EXPECT_TRUE(w) << nome.toStdString();
        return w;
    }
    QPushButton* botao(const char* nome) const { return campo<QPushButton>(nome); }
    QToolButton* conectar() const { return campo<QToolButton>("jvarrowbtnConectar"); }

    // Chooses a connect menu item; `responde` answers the dialog it opens.
    void menuConectar(const QString& item, std::function<void(QWidget*)> responde) {
        // Queued ahead of the trigger, because a modal dialog holds the trigger until it closes;
        // the timer fires in the dialog's own event loop. With no dialog open the callback
        // receives null, the cast in it also gives null, and the assertion there reports it.
        QTimer::singleShot(0, [responde] { responde(QApplication::activeModalWidget()); });
        for (QAction* a : conectar()->menu()->actions())
            if (a->text().remove('&') == item) a->trigger();
    }
    void conectaSerial() {
        menuConectar("Conectar via serial", [](QWidget* w) {
            auto* dialogo = qobject_cast<TfrmDialogSerial*>(w);
            ASSERT_TRUE(dialogo);
            const int i = dialogo->cmbPortaSerial()->findText("COM 1");
            ASSERT_GE(i, 0);
            dialogo->cmbPortaSerial()->setCurrentIndex(i);
            // Changing the index from code emits no activated(), so the signal a user's choice
            // would cause is sent here.
            emit dialogo->cmbPortaSerial()->activated(i);
            dialogo->btnOk()->click();
        });
    }
    // The link is up and idle.
    bool livre() const {
        // online() may be null before the link is up, so it is tested before its command. A
        // command of 0 means idle; after 30 seconds the wait gives up and returns false.
        return waitUntil([&] { return janela->conexao().online() && janela->conexao().online()->Comando() == 0; },
                         30000);
    }
    // Gives the blocks named in the frames of one command that arrived since the previous call. A
    // test can therefore call it just to discard what came before and then look at the next action
    // alone.
    QList<int> blocos(sim::SimPainelProgramacao& painel, quint8 comando) { return quadros.blocos(painel, comando); }
    void digita(const QString& nome, const QString& texto) {
        auto* edit = campo<QLineEdit>(nome);
        // Ctrl+A selects the old text so that the new text replaces it, and the keys go through
        // the same path as a user's typing.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, texto);
    }

    PainelNaLinha linha;
    enlace::TTemposEnlace tempos;
    DMDeTeste programa;
    // Declared after the line, the times and the data module, so the window is destroyed before
    // them.
    std::unique_ptr<TfrmCadZentra32> janela;
    QuadrosRecebidos quadros;
};

}  // namespace

// By cable: connect from the menu through the port chooser, "Receber tudo",
// the fixture's samples in the widgets, three fields edited in their
// widgets, "Enviar tudo": the panel holds the fixture with exactly those
// bytes changed.
TEST(TfrmCadZentra32, PeloCaboRecebeMostraEditaEEnviaTudo) {
    JanelaZentra32 j;
    // A reference to the panel's live image: the comparison at the end sees what the sending wrote
    // there.
    auto& imagem = j.linha.painel.imagem;
    Fixture(sim::SimPainelProgramacao::Modo::ComTag, imagem);
    // Gives 0x12, 0x34 and 0x56, which the installer's password field shows as "123456". Six
    // digits here also set the panel's digit count, checked through the label and the field length
    // below.
    for (int i = 0; i < 3; ++i) imagem[Posicao(36, i)] = quint8(0x12 + 0x22 * i);  // six-digit installer
    // Copied after the fixture is complete and before connecting, so it differs from the panel
    // only by the edits entered later.
    auto esperado = imagem;

    EXPECT_EQ(j.campo<QLabel>("lblOnLine")->text(), "Off Line");
    EXPECT_EQ(j.conectar()->text(), "Conectar");
    EXPECT_FALSE(j.botao("btnDownloadCompleto")->isEnabled());
    j.conectaSerial();
    ASSERT_TRUE(j.livre());
    // Connecting alone reads the blocks of the page on display, page 0, and nothing more.
    EXPECT_EQ(j.blocos(j.linha.painel, 0x88), kLeiturasZentra32[0]);
    EXPECT_EQ(j.campo<QLabel>("lblOnLine")->text(), "On Line");
    EXPECT_EQ(j.conectar()->text(), "Desconectar");
    EXPECT_TRUE(j.botao("btnDownloadCompleto")->isEnabled());
    // Only a full receive enables the full sending, as shown after the next click.
    EXPECT_FALSE(j.botao("btnUploadCompleto")->isEnabled());

    j.botao("btnDownloadCompleto")->click();
    ASSERT_TRUE(j.livre());
    EXPECT_TRUE(j.botao("btnUploadCompleto")->isEnabled());
    EXPECT_EQ(j.campo<QLineEdit>("edtNomeParticao1")->text(), "LOJA");
    EXPECT_EQ(j.campo<QLineEdit>("edtConta1")->text(), "1234");
    EXPECT_EQ(j.campo<QComboBox>("cmbAtributosZ01")->currentText(), "Ronda");
    // A "Ronda" zone leaves none of its attribute boxes usable, while "24 horas" takes away just
    // some of them.
    for (QCheckBox* c : j.campo<QGroupBox>("gboxZONA_Atrib_Z01")->findChildren<QCheckBox*>())
        EXPECT_FALSE(c->isEnabled()) << c->text().toStdString();
    EXPECT_EQ(j.campo<QLineEdit>("edtNomeUsuario01")->text(), "JOAO");
    EXPECT_EQ(j.campo<QLineEdit>("edtSenhaComumInstalador")->text(), "123456");
    // The password fields follow the digit count read from the panel and accept up to six
    // characters.
    EXPECT_EQ(j.campo<QLineEdit>("edtSenhaUsuarioComum05")->maxLength(), 6);
    EXPECT_EQ(j.campo<QLabel>("LblNumDigitosNoPainel")->text(), "6 dígitos");
    EXPECT_EQ(j.campo<QTimeEdit>("dtpHORA_RONDA_INICIO")->time(), QTime(7, 45));
    EXPECT_EQ(j.campo<QLineEdit>("ipaddCOM_ETH_IP_LOCAL")->text(), "192.168.1.10");
    EXPECT_EQ(j.campo<QComboBox>("cbbTempoDeSupervisao")->currentText(), "30");
    auto* semFio = qobject_cast<QTabWidget*>(j.janela->paginas()->widget(7));
    ASSERT_TRUE(semFio);
    EXPECT_EQ(semFio->tabText(3), "Teclado");
    EXPECT_TRUE(semFio->isTabVisible(3));  // version 0x35
    // Bit 6 of the remote access word, captioned for version 0x30 on.
    QStringList acessoRemoto;
    // isHidden() looks at the box's own state. isVisible() would also be false for a box whose
    // page is not on display, and the list would come out empty.
    for (QCheckBox* c : j.campo<QGroupBox>("gboxAcessoRemoto")->findChildren<QCheckBox*>())
        if (!c->isHidden()) acessoRemoto << c->text();
    EXPECT_TRUE(acessoRemoto.contains("Habilita acesso remoto via programador"));
    EXPECT_FALSE(acessoRemoto.contains("Habilita servidor DDNS"));

    // An account left with fewer than four characters: the balloon.
    j.digita("edtConta2", "12");
    // Typing alone does not finish an edit; Qt emits editingFinished() on Enter or loss of focus.
    // Emitting it here runs the length check on the two characters typed.
    emit j.campo<QLineEdit>("edtConta2")->editingFinished();
    EXPECT_EQ(widgets::TBalao::DaJanela(j.janela.get()).texto(), TEditorZentra32::kMensagemConta);
    // Account 2 gets a full value again. The expected image has no change for it, so FFFF has to
    // be what the panel already holds.
    j.digita("edtConta2", "FFFF");

    j.digita("edtNomeParticao2", "SALA");
    j.digita("edtTempGeraisEntrada", "30");
    auto* tipo = j.campo<QComboBox>("cmbAtributosZ05");
    const int vinteQuatro = tipo->findText("24 horas");
    tipo->setCurrentIndex(vinteQuatro);
    emit tipo->activated(vinteQuatro);
    // Here the name is stored letter by letter in reading order, starting at offset 9 of block 30.
    for (int i = 0; i < 4; ++i) esperado[Posicao(30, 9) + i] = quint8("SALA"[i]);
    esperado[Posicao(18, 1)] = 30;
    // Zone records take six bytes each from byte 1536, with the type in the third. Zone 5 is the
    // fifth record: 1536 + 24 + 2 = 1562, which is offset 2 of block 65. 0x14 is 20, the number
    // for "24 horas".
    esperado[1536 + 6 * 4 + 2] = 0x14;
    j.janela->mostraPagina(1);
    QApplication::processEvents();
    salvaImagem(*j.janela, "TfrmCadZentra32.png");

    j.botao("btnUploadCompleto")->click();
    ASSERT_TRUE(j.livre());
    j.blocos(j.linha.painel, 0x88);
    // The whole image is compared, so a write to an unedited field fails too. ASSERT stops at the
    // first difference, and the block and offset in the message lead to the field.
    for (int i = 0; i < int(esperado.size()); ++i)
        ASSERT_EQ(imagem[i], esperado[i]) << "block " << i / 24 << " offset " << i % 24;

    // "Desconectar" from the button: off line, the port closed.
    j.conectar()->click();
    EXPECT_FALSE(j.janela->conexao().ligado());
    EXPECT_FALSE(j.programa.dm.PortaSerial().Aberta());
    EXPECT_EQ(j.campo<QLabel>("lblOnLine")->text(), "Off Line");
    EXPECT_EQ(j.campo<QLabel>("LblNumDigitosNoPainel")->text(), "Painel desconectado");
    // Signal values read from the panel mean nothing once it is gone, so the bars go back to 0 and
    // the channel button is disabled.
    for (QProgressBar* barra : j.campo<QWidget>("chtEficienciaDeSinal")->findChildren<QProgressBar*>())
        EXPECT_EQ(barra->value(), 0) << "the channel chart is cleared";
    EXPECT_FALSE(j.botao("btnCanalDeComunicacao")->isEnabled());
}

// A page chosen by key only shows; a tab click reads it.
TEST(TfrmCadZentra32, PaginaPorTeclaSoMostra) {
    JanelaZentra32 j;
    Fixture(sim::SimPainelProgramacao::Modo::ComTag, j.linha.painel.imagem);
    j.conectaSerial();
    ASSERT_TRUE(j.livre());
    // Discards the readings made by connecting, so the empty list expected below refers to the
    // keys alone.
    j.blocos(j.linha.painel, 0x88);
    // Qt delivers shortcuts to the active window, so the editor has to be active before the keys
    // are sent.
    QApplication::setActiveWindow(j.janela.get());
    // The function keys count from 1 and the pages from 0: Ctrl+F4 shows page 3, and Ctrl+PageUp
    // then steps back to page 2.
    QTest::keyClick(j.janela->paginas(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(j.janela->paginas()->currentIndex(), 3);
    QTest::keyClick(j.janela->paginas(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(j.janela->paginas()->currentIndex(), 2);
    ASSERT_TRUE(j.livre());
    EXPECT_TRUE(j.blocos(j.linha.painel, 0x88).isEmpty());
    // Page 3 was shown for a moment but is not marked as visited, so its data still counts as
    // unread.
    EXPECT_FALSE(j.janela->modelo().quadro().visitada(3));

    // Stands for the tab click. It has an effect because the keys left page 2 current; setting the
    // index already shown would emit no change and read nothing.
    j.janela->paginas()->setCurrentIndex(3);
    ASSERT_TRUE(j.livre());
    EXPECT_EQ(j.blocos(j.linha.painel, 0x88), kLeiturasZentra32[3]);
}

// By Ethernet through the link's dialog: the log-in goes first, then the
// page shown is read; "Receber tudo" shows the panel's values, and after a
// field is edited "Enviar tudo" leaves the panel holding its image with
// exactly those bytes changed.
TEST(TfrmCadZentra32, PelaRedeEntraRecebeEditaEEnviaTudo) {
    JanelaZentra32 j;
    PainelNaRede rede(true);
    auto& imagem = rede.painel.imagem;
    // The network panel is filled in Direto mode, the one on the cable in ComTag mode, so the
    // fixture is told which layout to write.
    Fixture(sim::SimPainelProgramacao::Modo::Direto, imagem);
    auto esperado = imagem;
    // The port is copied into the callback, which runs later, from inside the dialog's event loop.
    j.menuConectar("Conectar via ethernet", [porta = rede.porta()](QWidget* w) {
        auto* dialogo = qobject_cast<enlace::TFrmDialogConexaoRemota*>(w);
        ASSERT_TRUE(dialogo);
        dialogo->edtIP.setText("127.0.0.1");
        dialogo->edtPorta.setText(QString::number(porta));
        dialogo->edtSenha.setText("1234");
        dialogo->btnOk.click();
    });
    // Waits for a second frame: the link could look idle between the log-in and the first reading,
    // and livre() would then return too early.
    ASSERT_TRUE(waitUntil([&] { return rede.painel.quadrosRecebidos.size() > 1; }, 5000));
    ASSERT_TRUE(j.livre());
    EXPECT_EQ(quint8(rede.painel.quadrosRecebidos.first()[1]), 0x74);
    // The page on display is read with the same blocks as by cable.
    EXPECT_EQ(j.blocos(rede.painel, 0x88), kLeiturasZentra32[0]);

    j.botao("btnDownloadCompleto")->click();
    ASSERT_TRUE(j.livre());
    EXPECT_EQ(j.campo<QLineEdit>("edtNomeParticao1")->text(), "LOJA");
    EXPECT_EQ(j.campo<QLineEdit>("edtNomeUsuario01")->text(), "JOAO");
    j.digita("edtNomeParticao2", "SALA");
    // This name is the only edit, so these four bytes are the only ones in the whole image allowed
    // to differ from the fixture.
    for (int i = 0; i < 4; ++i) esperado[Posicao(30, 9) + i] = quint8("SALA"[i]);
    ASSERT_TRUE(j.botao("btnUploadCompleto")->isEnabled());
    j.botao("btnUploadCompleto")->click();
    ASSERT_TRUE(j.livre());
    for (int i = 0; i < int(esperado.size()); ++i)
        ASSERT_EQ(imagem[i], esperado[i]) << "block " << i / 24 << " offset " << i % 24;
}

// The wheel over a zone's type list without focus scrolls the page and
// leaves the type as it is.
TEST(TfrmCadZentra32, RodaSobreUmaListaSemFocoNaoMudaOValor) {
    JanelaZentra32 j;
    j.janela->mostraPagina(1);
    auto* tipo = j.campo<QComboBox>("cmbAtributosZ01");
    // Starts at index 1 so that a step in either direction would show.
    tipo->setCurrentIndex(1);
    // A delta of -120 is one notch downwards, which would normally move a combo box to the next
    // item, index 2 here. The event is sent straight to the list, which has not been given the
    // focus.
    QWheelEvent roda(QPointF(5, 5), tipo->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(tipo, &roda);
    EXPECT_EQ(tipo->currentIndex(), 1);
}

// Each bit group has its mark-all and unmark-all buttons; a "24 horas" zone
// keeps "Stay" and "Chime" out of a mark-all, as their boxes are disabled.
TEST(TfrmCadZentra32, MarcarTodosSoNasCaixasHabilitadas) {
    JanelaZentra32 j;
    j.janela->mostraPagina(1);
    auto* tipo = j.campo<QComboBox>("cmbAtributosZ01");
    const int vinteQuatro = tipo->findText("24 horas");
    tipo->setCurrentIndex(vinteQuatro);
    // The signal makes the editor apply the new type, which disables the two boxes before the
    // mark-all is pressed.
    emit tipo->activated(vinteQuatro);
    auto* grupo = j.campo<QGroupBox>("gboxZONA_Atrib_Z01");
    grupo->findChild<QToolButton*>("btnMarcarTodos")->click();
    campos::TMotorCampos& motor = j.janela->modelo().motor();
    int esperado = 0;
    for (QCheckBox* caixa : grupo->findChildren<QCheckBox*>()) {
        // The expected value is built from the boxes themselves: each visible one adds 1 shifted
        // by its bit property, except bits 4 and 14, the two a "24 horas" zone disables.
        // isVisibleTo() asks about the group only, whatever the state of the page around it.
        const int bit = caixa->property("bit").toInt();
        if (caixa->isVisibleTo(grupo) && bit != 4 && bit != 14) esperado |= 1 << bit;
    }
    // The engine holds the group as one integer, so a mark-all that reached a disabled box would
    // show as an extra 16 or 16384.
    EXPECT_EQ(motor.valor("gboxZONA_Atrib_Z01").toInt(), esperado);
    grupo->findChild<QToolButton*>("btnDesmarcarTodos")->click();
    EXPECT_EQ(motor.valor("gboxZONA_Atrib_Z01").toInt(), 0);
    // One group from each of three other sections is enough to show that the buttons are not
    // special to zones.
    for (const char* outro : {"gboxAtributosUsuarios31", "gboxOpcoesTel04", "gboxOpcoes_gerais"})
        EXPECT_TRUE(j.campo<QGroupBox>(outro)->findChild<QToolButton*>("btnMarcarTodos")) << outro;
}

// Esc asks to close through the close event, so a closing question that
// refuses keeps the window; one that accepts closes it.
TEST(TfrmCadZentra32, EscPassaPeloFechamento) {
    // Stands for the question asked on closing. It is declared before the window so that it
    // outlives the window it filters.
    struct Recusa : QObject {
        bool recusa = true;
        int pedidos = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::Close) return false;
            ++pedidos;
            // A close event starts out accepted, so filtering it is not enough: without ignore()
            // Qt would take the closing as agreed and hide the window. Returning true keeps the
            // event from the window's own handler.
            if (recusa) e->ignore();
            return recusa;
        }
    } fechamento;
    JanelaZentra32 j;
    j.janela->installEventFilter(&fechamento);
    QTest::keyClick(j.janela.get(), Qt::Key_Escape);
    EXPECT_EQ(fechamento.pedidos, 1);
    EXPECT_TRUE(j.janela->isVisible());
    // The filter now lets the event through, so the window's own close handling decides and the
    // window goes. The count of 2 shows that a refusal does not stop a later Esc from asking
    // again.
    fechamento.recusa = false;
    QTest::keyClick(j.janela.get(), Qt::Key_Escape);
    EXPECT_EQ(fechamento.pedidos, 2);
    EXPECT_FALSE(j.janela->isVisible());
}

// By cable, with the wireless page placed as the shell places it: "Receber
// tudo" reads the panel's lists into the grids; a sensor learned in its
// dialog reaches the panel and the grid, the dialog closed by the panel's
// acceptance while the window went on.
TEST(TfrmCadZentra32, PeloCaboLeAsListasSemFioEAprendeUmSensor) {
    using enlace::TTipoDispositivo;
    JanelaZentra32 j;
    enlace::TDispositivosSemFio& dispositivos = j.programa.dm.Dispositivos;
    // The last argument supplies the panel's identifier. The 7 given here comes back in ID_PAINEL
    // of the row added by the learning.
    TPaginaSemFio* semFio = TPaginaSemFio::ColocaEm(*j.janela, j.programa.dm, dispositivos, [] { return QVariant(7); });
    auto& painel = j.linha.painel;
    // The length 6 is passed because the bytes contain zeros; as a plain C string the text would
    // end after the first byte. The record is serial B0000005, then zone 5, padded to the 15 bytes
    // of a sensor. A remote control's record has 11.
    painel.sensores << QByteArray("\xB0\x00\x00\x05\x05\x10", 6).leftJustified(15, '\0');
    painel.controles << QByteArray("\xC0\x00\x00\x01\x00\x10", 6).leftJustified(11, '\0');
    EXPECT_FALSE(j.botao("btnApreenderSensores")->isEnabled()) << "off line";
    j.conectaSerial();
    ASSERT_TRUE(j.livre());
    EXPECT_TRUE(j.botao("btnApreenderSensores")->isEnabled());
    // Both conditions are needed: the wireless lists are read by the page's own chain of commands,
    // so a link with no command at one instant does not prove that the lists are complete.
    const auto terminou = [&] {
        return waitUntil(
            [&] { return !semFio->Logica().cadeia().Ativa() && j.janela->conexao().online()->Comando() == 0; }, 30000);
    };

    j.botao("btnDownloadCompleto")->click();
    ASSERT_TRUE(terminou());
    // The model is fetched once and used again after the learning, so the new row has to appear in
    // this same model.
    QAbstractItemModel* sensores = semFio->Grade(TTipoDispositivo::Sensor).Grade().model();
    ASSERT_EQ(sensores->rowCount(), 1);
    EXPECT_EQ(sensores->index(0, 0).data().toString(), QString::number(0xB0000005u));
    EXPECT_EQ(semFio->Grade(TTipoDispositivo::Controle).Grade().model()->rowCount(), 1);

    j.botao("btnApreenderSensores")->click();
    // The click returns with the dialog open, as it runs without a nested event loop. That is why
    // it can be filled in directly here, with no queued callback.
    TFrmApreender* dialogo = semFio->Dialogo(TTipoDispositivo::Sensor);
    ASSERT_TRUE(dialogo);
    // This is 0xB0000006, one above the serial already in the list, so it is learned as a second
    // device.
    dialogo->Serie().setText("2952790022");
    dialogo->Escolha().setCurrentIndex(9);
    dialogo->findChild<QPushButton*>("btnOK")->click();
    EXPECT_TRUE(dialogo->isVisible()) << "waits for the panel";
    // The page drops the dialog once the panel has accepted, so a null here marks the end of the
    // exchange. The dialogo pointer is not used from this point on.
    ASSERT_TRUE(waitUntil([&] { return !semFio->Dialogo(TTipoDispositivo::Sensor); }, 30000));
    // The panel is checked as well as the grid, since a row alone would not prove that the record
    // arrived.
    EXPECT_EQ(painel.sensores.size(), 2);
    ASSERT_EQ(sensores->rowCount(), 2);
    // Index 9 in the list is zone 9, shown with two digits. The new sensor takes the row after the
    // one received.
    EXPECT_EQ(sensores->index(1, 4).data().toString(), "09");
    EXPECT_EQ(dispositivos.virtualTableSensor.Linha(1).value("ID_PAINEL"), 7);
}
