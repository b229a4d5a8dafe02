// The main window and the device edit dialog, offscreen, over the data hub
// on a test database, with a stand-in for the receiver's device port.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "MensagensGravadas.h"
#include "RecordingSoundPlayer.h"
#include "ServidorDeTeste.h"
#include "console/gui/TAjusteColunas.h"
#include "console/gui/TPaginaEventosExternos.h"
#include "console/gui/TPaginaInternet.h"
#include "console/gui/TPaginaPerfis.h"
#include "console/gui/TPaginaUsuarios.h"
#include "console/gui/TfrmColunas.h"
#include "console/gui/TfrmConfiguracoes.h"
#include "console/gui/TfrmDispositivos.h"
#include "console/gui/TfrmInfo.h"
#include "console/gui/TfrmMain.h"
#include "console/gui/TfrmPesquisa.h"
#include "platform/EnvironmentVariables.h"
#include "platform/ManualClock.h"
#include "support/BarramentoDoTeste.h"
#include "support/SalvaImagem.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"
#include "widgets/TBalao.h"

using namespace console;
using namespace dados;
using testsupport::pause;
using testsupport::waitUntil;

namespace {

// Records the programmer starts in place of starting them.
struct ProgramadoresGravados : IProgramadores {
    // One start, with its arguments held by value, so a test can still compare them after the
    // window has selected another device.
    struct TInicio {
        TTipoProgramador tipo;
        TDispositivoSelecionado dispositivo;
        quint16 porta;
        TPermissoesProgramador permissoes;
    };
    void RodarProgramador(TTipoProgramador tipo, const TDispositivoSelecionado& dispositivo, quint16 porta,
                          const TPermissoesProgramador& permissoes) override {
        // Starts are appended in call order, so inicios[0] is the first programmer asked for.
        inicios.push_back({tipo, dispositivo, porta, permissoes});
    }
    std::vector<TInicio> inicios;
};

class TfrmMainTest : public ::testing::Test {
protected:
    testsupport::BarramentoDoTeste barramento;  // before whatever uses the bus

    void SetUp() override {
        // Set before the hub and the window exist, because the tests expect the grid layout files
        // (.grd) in this temporary folder. TearDown removes the variable again so that it does not
        // reach the next test.
        qputenv(platform::env::kHome.name, pastaPrograma.path().toUtf8());
        // The receiver has to listen first: its port is copied into the hub's configuration below,
        // before the hub connects.
        ASSERT_TRUE(receptor.escuta());
        hub = std::make_unique<TdmLocal>(db.config(), TCredenciaisBD{"SYSDBA", "test"}, mensagens, som, servicos,
                                         nullptr, relogio);
        ASSERT_TRUE(hub->DataModuleCreate());
        ASSERT_TRUE(hub->LerConfiguracoes());
        // The configuration is taken, changed and handed back with SetConfig. The address and port
        // must be in place before ConfiguraClientSocket opens the connection.
        TConfiguracoes config = hub->GetConfig();
        config.setEndereco_IP_Servidor("127.0.0.1");
        config.setPorta(receptor.porta());
        hub->SetConfig(config);
        // Position i of the string stands for right i, so 31 letters T grant rights 0 to 30. Tests
        // about fewer rights replace the string, through entra or directly on the hub.
        hub->SetStringAcesso(QString(31, 'T'));
        hub->ConfiguraClientSocket();
        // Waits for the connection and for the first message that the hub sends over it. That
        // message stays at index 0 of the received list, and comandos() relies on it being there
        // when it skips one entry.
        ASSERT_TRUE(waitUntil([&] { return !receptor.conexoes.empty() && !recebidas().isEmpty(); }));
    }
    void TearDown() override {
        // The window holds a reference to the hub, so it goes first. The hub in turn refers to the
        // messages, the sound player, the services and the clock, which are fixture members and
        // are still alive here.
        janela.reset();
        hub.reset();
        qunsetenv(platform::env::kHome.name);
    }

    // A login: the hub's login state and user management, applied.
    void entra(const QString& acesso, bool gerenciamento = true) {
        // The access string and the configuration must both be in the hub before AplicaDireitos,
        // which sets the window's actions and pages from them. The window has to be open already,
        // since janela is used without a check.
        hub->SetStringAcesso(acesso);
        TConfiguracoes config = hub->GetConfig();
        config.setGerenciamentoDeUsuarioHabilitado(gerenciamento);
        hub->SetConfig(config);
        janela->AplicaDireitos();
    }
    void abreJanela() {
        janela = std::make_unique<TfrmMain>(*hub, mensagens, programadores);
        janela->resize(1280, 720);
        janela->show();
    }
    void insere(const QString& id, const QString& tipo, const QString& situacao, const QString& status,
                const QString& nome) {
        // The account is the last four characters of the id: "ABC123" gives "C123" and
        // "SERIE00001" gives "0001". The values are bound by position, so their order must follow
        // the column list. VERSAO is not filled; a test that needs a version sets it afterwards.
        TAcessoBD::getInstance().ExecutaSQL(
            "insert into CLIENTE (ID_PRODUTO, CONTA_A, TIPO, SITUACAO, STATUS, NOME, NIVEL_SINAL) "
            "values (?, ?, ?, ?, ?, ?, ?)",
            {id, id.right(4), tipo, situacao, status, nome, "30"});
    }
    QString coluna(const QString& id, const QString& nome) {
        // The column name is joined into the statement because a placeholder can stand only for a
        // value. Pass fixed column names here; the id is bound.
        return TAcessoBD::getInstance()
            .ExecutaLeitura("select " + nome + " from CLIENTE where ID_PRODUTO = ?", {id})
            .Texto(0, nome);
    }
    // Returns a reference to the list of the latest connection, so a waiting loop sees messages as
    // they arrive. It needs a connection to exist, which SetUp has waited for.
    QList<QByteArray>& recebidas() { return receptor.ultima().mensagens; }
    // The reload that device changes ask for, shown once read on its worker.
    void recarregaDispositivos() {
        hub->AtualizaControleDeDispositivos();
        // The read runs on a worker, so the grid may show the old rows until this wait ends.
        ASSERT_TRUE(waitUntil([&] { return !hub->RecarregandoDispositivos(); }));
    }
    QList<QByteArray> comandos(int n) {
        // The extra one is the message sent on connecting, so comandos(1) waits for two messages
        // and returns the second. The list covers the whole connection: a later call returns the
        // earlier commands again.
        EXPECT_TRUE(waitUntil([&] { return recebidas().size() >= n + 1; }));
        // Reaching the count does not prove that nothing more follows. The pause gives an unwanted
        // extra command time to arrive, so that an exact comparison, or comandos(0) expected
        // empty, can fail on it.
        pause(300);
        return recebidas().mid(1);
    }
    QRadioButton* item(const QString& rotulo) {
        // Searches the whole window and returns the first button with exactly this label. The
        // tests click the result without a check, so a label that changes in the window must
        // change in them too.
        for (QRadioButton* r : janela->findChildren<QRadioButton*>())
            if (r->text() == rotulo) return r;
        return nullptr;
    }
    // The column of a grid that shows the field; -1 when none does.
    static int colunaDe(const QTableView& grade, const QString& campo) {
        for (int c = 0; c < grade.model()->columnCount(); ++c)
            if (grade.model()->headerData(c, Qt::Horizontal, TModeloDados::PapelCampo) == campo) return c;
        return -1;
    }
    // The row number holds only for the grid's present order and filter. Sorting, reloading or
    // filtering can move the device, so ask again after each of them; -1 means that the grid does
    // not show it.
    int linhaDe(const QString& id) {
        auto* m = janela->GradeDispositivos()->model();
        const int coluna = colunaDe(*janela->GradeDispositivos(), "ID_PRODUTO");
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, coluna).data() == id) return i;
        return -1;
    }

    testsupport::TestDatabase db;
    QTemporaryDir pastaPrograma;
    QTemporaryDir pastaProgramas;  // no other program: starting one starts nothing
    TServicos servicos{pastaProgramas.path() + "/"};
    ServidorDeTeste receptor;
    MensagensGravadas mensagens;
    RecordingSoundPlayer som;
    // Time for the hub's timers moves only when a test advances this clock, so the refresh
    // intervals cost no real waiting.
    platform::ManualClock relogio;
    // The hub and the window are declared after the objects they refer to, so those objects would
    // outlive them even without the resets in TearDown. Keep this order when adding members.
    std::unique_ptr<TdmLocal> hub;
    ProgramadoresGravados programadores;
    std::unique_ptr<TfrmMain> janela;
};

TEST_F(TfrmMainTest, UmEventoNovoApareceDepoisDoSeuEventoDeBanco) {
    abreJanela();
    const int antes = janela->GradeEventos()->model()->rowCount();
    TAcessoBD::getInstance().ExecutaSQL("insert into EVENTOS (CONTA, EVENTO, DESCRICAO, ENVIADO) values (?, ?, ?, ?)",
                                        {"1234", "E130", "DISPARO DE ALARME", "T"});
    hub->EventoDoBanco("EVENTOS");
    // The database event alone is not expected to refresh the grid. The clock is moved by one
    // whole interval and the hub is then told to look at its timers, which makes the due read
    // happen now.
    relogio.advanceMs(TdmLocal::IntervaloAtualizaEventosMs);
    hub->VerificaTemporizadores();
    EXPECT_EQ(janela->GradeEventos()->model()->rowCount(), antes + 1);
    salvaImagem(*janela, "PaginaEventos.png");
}

TEST_F(TfrmMainTest, FiltroT520OrvelGravaOLayoutT520NOVO) {
    insere("ABC123", "T520ORVEL", "LIBERADO", "ON-LINE", "LOJA A");
    abreJanela();
    item("T520Orvel")->click();
    // Entry 2 of the filter list is the device type; entry 0 is the situation, as the search test
    // shows.
    EXPECT_EQ(janela->FiltroDispositivos().at(2), "T520ORVEL");
    // The filter and the layout group have different names here: rows are chosen by T520ORVEL,
    // while column widths are kept under T520NOVO, and the file takes the group's name.
    EXPECT_EQ(janela->ViewedGroup(), "T520NOVO");
    // Resizing a section is what writes the layout. The file is looked for on the next line, so it
    // must be written at once and not when the window closes.
    janela->GradeDispositivos()->horizontalHeader()->resizeSection(0, 140);
    EXPECT_TRUE(QFile::exists(pastaPrograma.path() + "/T520NOVO.grd"));
    // Changing one group's layout must leave the layout for all devices alone.
    EXPECT_FALSE(QFile::exists(pastaPrograma.path() + "/TODOS.grd"));

    // The layout comes back when the group is chosen again.
    item("Todos")->click();
    item("T520Orvel")->click();
    EXPECT_EQ(janela->GradeDispositivos()->horizontalHeader()->sectionSize(0), 140);
}

TEST_F(TfrmMainTest, BarraDoDispositivoEComandoDaBarra) {
    insere("ABC123", "T520ETHERNET", "LIBERADO", "ON-LINE", "LOJA A");
    insere("SERIE00001", "ZENTRA100MORV", "LIBERADO", "OFF-LINE", "LOJA B");
    abreJanela();
    janela->RibbonTabChange(1);
    janela->SelecionaDispositivo(linhaDe("ABC123"));
    // The device type decides which commands are offered: a T520ETHERNET that is on line gets the
    // first PGM action, but neither the second nor the restart.
    EXPECT_TRUE(janela->Acao("actPgm1")->isEnabled());
    EXPECT_FALSE(janela->Acao("actPgm2")->isEnabled());
    EXPECT_FALSE(janela->Acao("actReiniciar")->isEnabled());
    salvaImagem(*janela, "TfrmMain.png");

    janela->Acao("actPgm1")->trigger();
    EXPECT_EQ(comandos(1), QList<QByteArray>{MontaComando(TComando::Pgm1, {"ABC123", "T520ETHERNET", ""}).value()});
    EXPECT_FALSE(janela->Acao("actPgm1")->isEnabled()) << "every device action waits for the acknowledgement";
    // Reading the devices again recomputes the bar. It must not give the actions back while the
    // first command is still unanswered.
    recarregaDispositivos();  // a reload while the command waits
    EXPECT_FALSE(janela->Acao("actPgm1")->isEnabled());
    // The receiver's "O" is the acknowledgement that ends the wait and enables the actions again.
    receptor.envia("O");
    ASSERT_TRUE(waitUntil([&] { return janela->Acao("actPgm1")->isEnabled(); }));

    // A click on a row recomputes its bar at once, also while a command waits.
    janela->Acao("actDesconectar")->trigger();
    // Checks that the second command has blocked the bar, since otherwise the next click on the
    // row would prove nothing.
    ASSERT_FALSE(janela->Acao("actPgm1")->isEnabled());
    janela->SelecionaDispositivo(linhaDe("ABC123"));
    EXPECT_TRUE(janela->Acao("actPgm1")->isEnabled());

    janela->SelecionaDispositivo(linhaDe("SERIE00001"));  // off line: its bar is disabled
    EXPECT_FALSE(janela->Acao("actDesconectarNovoProtocolo")->isEnabled());
}

TEST_F(TfrmMainTest, ComandoSemConfirmacaoMostraAFalhaEDevolveABarra) {
    insere("ABC123", "T520", "LIBERADO", "ON-LINE", "LOJA A");
    hub->SetTemposLigacao({.esperaConfirmacaoMs = 400});
    abreJanela();
    janela->RibbonTabChange(1);
    janela->SelecionaDispositivo(linhaDe("ABC123"));
    janela->Acao("actReiniciar")->trigger();
    ASSERT_FALSE(janela->Acao("actReiniciar")->isEnabled());
    pause(200);
    EXPECT_TRUE(mensagens.erros.isEmpty()) << "not before the wait ends";
    ASSERT_TRUE(waitUntil([&] { return !mensagens.erros.isEmpty(); }));
    EXPECT_EQ(mensagens.erros, QStringList{"Falha ao enviar comando!"});
    EXPECT_TRUE(janela->Acao("actReiniciar")->isEnabled());
    // A null override cursor means that none is left set, so the failure has also ended any busy
    // cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(TfrmMainTest, TituloOrdenaAGradeEOMenuEscolheColunas) {
    insere("SERIE00001", "ZENTRA20", "LIBERADO", "ON-LINE", "LOJA B");
    insere("SERIE00002", "ZENTRA20", "LIBERADO", "ON-LINE", "LOJA C");
    insere("SERIE00003", "ZENTRA20", "LIBERADO", "ON-LINE", "LOJA A");
    abreJanela();
    janela->RibbonTabChange(1);
    janela->SelecionaDispositivo(linhaDe("SERIE00002"));
    QTableView* grade = janela->GradeDispositivos();
    const int nome = colunaDe(*grade, "NOME");
    // Reads the names from the grid's model row by row, so the list shows the order on the screen
    // and not the order in the table.
    auto nomes = [&] {
        QStringList n;
        for (int i = 0; i < grade->model()->rowCount(); ++i) n << grade->model()->index(i, nome).data().toString();
        return n;
    };
    QHeaderView* titulos = grade->horizontalHeader();
    // A hidden section has no width and a section scrolled away lies outside the viewport; in
    // either case the click below would miss the title.
    titulos->setSectionHidden(nome, false);
    grade->scrollTo(grade->model()->index(0, nome));
    // Aims at the middle of the title: its left edge in the viewport plus half its width. Near an
    // edge the press would start a resize instead of a sort.
    const QPoint titulo(titulos->sectionViewportPosition(nome) + titulos->sectionSize(nome) / 2, titulos->height() / 2);

    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, titulo);
    EXPECT_EQ(nomes(), (QStringList{"LOJA A", "LOJA B", "LOJA C"}));
    // The selection follows the device and not the row number: SERIE00002 is "LOJA C", so the
    // ascending order puts it in the last row.
    EXPECT_EQ(grade->currentIndex().row(), linhaDe("SERIE00002")) << "the selected device stays selected";
    recarregaDispositivos();
    EXPECT_EQ(nomes(), (QStringList{"LOJA A", "LOJA B", "LOJA C"})) << "a new read keeps the order";
    // A second click on the same title turns the order round.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, titulo);
    EXPECT_EQ(nomes(), (QStringList{"LOJA C", "LOJA B", "LOJA A"}));

    // With this policy Qt builds the context menu from the widget's own actions, so the single
    // action checked below is the entire menu.
    EXPECT_EQ(grade->contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_EQ(grade->actions().size(), 1);
    EXPECT_EQ(grade->actions().at(0)->text(), "Selecionar Colunas");
}

TEST_F(TfrmMainTest, BotoesDeProgramadorIniciamOProgramadorDoDispositivo) {
    insere("SERIE00001", "ZENTRA8ORVEL", "LIBERADO", "ON-LINE", "LOJA A");
    insere("SERIE00002", "ZENTRA100MORV", "LIBERADO", "ON-LINE", "LOJA B");
    // There is no WHERE, so both devices get version 3.1. It is stored before the window opens and
    // so is part of the first read.
    TAcessoBD::getInstance().ExecutaSQL("update CLIENTE set VERSAO = ?", {"3.1"});
    hub->SetStringPermissaoProgramador("TTFT");
    hub->SetStringPermissaoMonitorar("FTTF");
    abreJanela();
    janela->RibbonTabChange(1);
    auto clica = [&](const QString& acao) {
        // Buttons are found by tooltip, and the visibility test passes over those in bars that are
        // not shown. The first match is clicked and ends the search; reaching the end reports a
        // failure instead of clicking nothing unnoticed.
        for (QPushButton* b : janela->findChildren<QPushButton*>())
            if (b->toolTip() == acao && b->isVisible()) return QTest::mouseClick(b, Qt::LeftButton);
        ADD_FAILURE() << "no visible button for " << acao.toStdString();
    };

    janela->SelecionaDispositivo(linhaDe("SERIE00001"));
    clica("Programador Zentra20");
    clica("Monitoramento");
    janela->SelecionaDispositivo(linhaDe("SERIE00002"));
    clica("Monitorar Prog. Linha Tervia");

    ASSERT_EQ(programadores.inicios.size(), 3u);
    // The button's caption does not settle the program: for this ZENTRA8ORVEL at version 3.1,
    // "Programador Zentra20" starts the V3 programmer.
    EXPECT_EQ(programadores.inicios[0].tipo, TTipoProgramador::tpProgZentrasV3);
    EXPECT_EQ(programadores.inicios[0].dispositivo,
              (TDispositivoSelecionado{"SERIE00001", "LOJA A", "3.1", "ZENTRA8ORVEL"}));
    EXPECT_EQ(programadores.inicios[0].porta, hub->PortaProgramador());
    EXPECT_EQ(programadores.inicios[1].tipo, TTipoProgramador::tpProgZentra20Monitorar);
    // Monitoring depends on the type as well: the ZENTRA100MORV has a monitor of its own, while
    // the ZENTRA8ORVEL above uses the Zentra20 one.
    EXPECT_EQ(programadores.inicios[2].tipo, TTipoProgramador::tpProgZentra100MorvMonitorar);
    // Both permission strings reach the programmer exactly as the hub holds them, without the two
    // being mixed.
    EXPECT_EQ(programadores.inicios[2].permissoes.StringPermissaoProgramador, "TTFT");
    EXPECT_EQ(programadores.inicios[2].permissoes.StringPermissaoMonitorar, "FTTF");
    EXPECT_EQ(comandos(0), QList<QByteArray>{}) << "a programmer start sends no command";
}

TEST_F(TfrmMainTest, EditarGravaEAvisaOReceptorMesmoAoCancelar) {
    insere("SERIE00001", "ZENTRA20", "LIBERADO", "ON-LINE", "LOJA A");
    abreJanela();
    janela->RibbonTabChange(1);
    janela->SelecionaDispositivo(linhaDe("SERIE00001"));
    // The edit action opens a modal dialog and does not return until it closes. The timer must
    // therefore be set beforehand: it fires inside the dialog's own event loop and cancels it. The
    // cast guards against some other window being active.
    QTimer::singleShot(100, [] {
        if (auto* info = qobject_cast<TfrmInfo*>(QApplication::activeModalWidget())) info->reject();
    });
    janela->actEditarDispositivoExecute();
    // Cancelling still sends one change notice to the receiver, although the stored name stays as
    // it was.
    EXPECT_EQ(comandos(1),
              QList<QByteArray>{MontaComando(TComando::AvisoAlteracao, {"SERIE00001", "ZENTRA20", ""}).value()});
    EXPECT_EQ(coluna("SERIE00001", "NOME"), "LOJA A");
}

TEST_F(TfrmMainTest, DialogoDeEdicaoBloqueiaEGuardaOPendente) {
    insere("SERIE00001", "ZENTRA32ZOLT", "LIBERADO", "ON-LINE", "LOJA A");
    insere("SERIE00002", "ZENTRA20", "PENDENTE", "ON-LINE", "LOJA B");
    // The dialog is tested without the main window: it needs only this editing object, the hub's
    // client and the recorded messages.
    TEdicaoDispositivo edicao(hub->Cliente(), mensagens);
    const auto linha = [](const QString& id) {
        return TAcessoBD::getInstance().ExecutaLeitura("select * from CLIENTE where ID_PRODUTO = ?", {id});
    };
    {
        // The version "4.0" comes from the test and not from the table, and the block command
        // below must carry the same value.
        TfrmInfo info(edicao, {"SERIE00001", "ZENTRA32ZOLT", "4.0"}, TEdicaoDispositivo::Le(linha("SERIE00001"), 0));
        info.show();
        salvaImagem(info, "TfrmInfo.png");
        // Clicking the radio button goes through the dialog's own handling, as an operator's
        // choice would; the button is found by its label.
        for (QRadioButton* r : info.findChildren<QRadioButton*>())
            if (r->text() == "Bloqueado") r->click();
        info.btnGravarClick();
        EXPECT_EQ(info.result(), QDialog::Accepted);
    }
    EXPECT_EQ(coluna("SERIE00001", "SITUACAO"), "BLOQUEADO");
    EXPECT_EQ(comandos(1),
              QList<QByteArray>{MontaComando(TComando::Bloqueio, {"SERIE00001", "ZENTRA32ZOLT", "4.0"}).value()});
    {
        TfrmInfo info(edicao, {"SERIE00002", "ZENTRA20", ""}, TEdicaoDispositivo::Le(linha("SERIE00002"), 0));
        // A pending device matches none of the situations offered, so the dialog starts with no
        // choice. Saving like that must keep PENDENTE in the table and not replace it with a
        // default.
        EXPECT_EQ(info.Dados().situacao, TSituacaoEscolhida::Nenhuma);
        info.btnGravarClick();
    }
    EXPECT_EQ(coluna("SERIE00002", "SITUACAO"), "PENDENTE");
    // The list still holds the first dialog's block command, so a size of one means that the
    // second save added nothing.
    EXPECT_EQ(comandos(1).size(), 1) << "no block command for the pending device";
}

TEST_F(TfrmMainTest, ApagarDispositivoOffLineNaoEnviaNada) {
    insere("SERIE00001", "T-520+", "LIBERADO", "OFF-LINE", "LOJA A");
    abreJanela();
    janela->RibbonTabChange(1);
    janela->SelecionaDispositivo(linhaDe("SERIE00001"));
    janela->actApagarDispositivoExecute();
    // Polls the table itself, so the test holds whether the row is deleted during the call or a
    // little later.
    ASSERT_TRUE(waitUntil([&] {
        return TAcessoBD::getInstance()
            .ExecutaLeitura("select * from CLIENTE where ID_PRODUTO = 'SERIE00001'")
            .IsEmpty();
    }));
    EXPECT_TRUE(comandos(0).isEmpty());
}

TEST_F(TfrmMainTest, PesquisaNaoMudaOsFiltros) {
    insere("ABC123", "T520", "LIBERADO", "ON-LINE", "PADARIA CENTRAL");
    insere("SERIE00001", "ZENTRA20", "LIBERADO", "ON-LINE", "LOJA B");
    abreJanela();
    item("Liberado")->click();
    // The search dialog is modal, so the timer has to be set before the action runs; it fills in
    // the text and accepts from inside the dialog's event loop.
    QTimer::singleShot(100, [this] {
        auto* pesquisa = qobject_cast<TfrmPesquisa*>(QApplication::activeModalWidget());
        if (!pesquisa) return;
        // Lower case on purpose: "padaria" must find "PADARIA CENTRAL".
        pesquisa->findChild<QLineEdit*>()->setText("padaria");
        salvaImagem(*pesquisa, "TfrmPesquisa.png");
        pesquisa->accept();
    });
    janela->actPesquisarExecute();
    // The filters stay as clicked before the search. Both devices are LIBERADO, so the single row
    // left in the grid is the work of the search and not of the filters.
    EXPECT_EQ(janela->FiltroDispositivos(), (QStringList{"LIBERADO", "TODOS", "TODOS"}));
    EXPECT_EQ(janela->GradeDispositivos()->model()->rowCount(), 1);
    EXPECT_EQ(linhaDe("ABC123"), 0);
}

TEST_F(TfrmMainTest, EscolhaDeColunasEscondeEGuarda) {
    insere("ABC123", "T520", "LIBERADO", "ON-LINE", "LOJA A");
    abreJanela();
    item("Zentra100Morv")->click();
    QTimer::singleShot(100, [this] {
        auto* colunas = qobject_cast<TfrmColunas*>(QApplication::activeModalWidget());
        if (!colunas) return;
        salvaImagem(*colunas, "TfrmColunas.png");
        // Item 1 of the list stands for section 1 of the grid, which is why the check below looks
        // at that same index.
        colunas->findChild<QListWidget*>()->item(1)->setCheckState(Qt::Unchecked);
        colunas->accept();
    });
    janela->actSelecionarColunasExecute();
    EXPECT_TRUE(janela->GradeDispositivos()->horizontalHeader()->isSectionHidden(1));
    // The choice is kept under the group being viewed, even though no device of that type was
    // inserted; the layout for all devices must not be written.
    EXPECT_TRUE(QFile::exists(pastaPrograma.path() + "/ZENTRA100MORV.grd"));
    EXPECT_FALSE(QFile::exists(pastaPrograma.path() + "/TODOS.grd"));
}

TEST_F(TfrmMainTest, PaginaDeEventosExternos) {
    abreJanela();
    janela->RibbonTabChange(TfrmMain::PaginaConfiguracoes);
    TPaginaEventosExternos& pagina = *janela->PaginaEventosExternos();
    auto* grade = pagina.findChild<QTableWidget*>();
    const int antes = grade->rowCount();
    // The fields are used by position, the code first and the description second. The count is
    // asserted so that a field added to the page stops the test before the wrong one is filled.
    const auto campos = pagina.findChildren<QLineEdit*>();
    ASSERT_EQ(campos.size(), 2);
    // Counts rows in the table, so that saving and deleting are checked in the database as well as
    // in the grid.
    const auto contaCodigo = [](const QString& codigo) {
        return TAcessoBD::getInstance()
            .ExecutaLeitura("select * from EVENTOS_EXTERNOS where COD_EVENTO = ?", {codigo})
            .RecordCount();
    };

    pagina.btnNovoClick();
    campos[0]->setText("E99");  // three digits: not saved
    campos[1]->setText("TESTE DE SIRENE");
    pagina.btnGravarClick();
    EXPECT_EQ(grade->rowCount(), antes);
    const widgets::TBalao& balao = widgets::TBalao::DaJanela(campos[0]);
    EXPECT_TRUE(balao.isVisible());
    EXPECT_EQ(balao.titulo(), QApplication::applicationDisplayName())
        << "the balloon under the code, headed by the program's title";
    EXPECT_EQ(balao.texto(), QString::fromUtf8("Este campo deve ser preenchido com 4 dígitos"));
    // After the refusal the new record is still being edited: correcting the code and saving again
    // is enough, with no second click on the new button and the description still in its field.
    campos[0]->setText("E991");
    pagina.btnGravarClick();
    EXPECT_EQ(grade->rowCount(), antes + 1);
    EXPECT_EQ(contaCodigo("E991"), 1);
    salvaImagem(*janela, "PaginaEventosExternos.png");

    // Deleting acts on the current row, so the new event is found by its code and made current
    // first.
    for (int i = 0; i < grade->rowCount(); ++i)
        if (grade->item(i, 0)->text() == "E991") grade->setCurrentCell(i, 0);
    pagina.btnApagarClick();
    // Exactly one question is asked. The recorded messages let the deletion go on, as the next two
    // checks show.
    EXPECT_EQ(mensagens.perguntas, QStringList{"Deseja mesmo excluir esse registro?"});
    EXPECT_EQ(contaCodigo("E991"), 0);
    EXPECT_EQ(grade->rowCount(), antes);
}

TEST_F(TfrmMainTest, ListaDeDispositivosMostraDezCamposEPesquisa) {
    insere("ABC123", "T520", "LIBERADO", "ON-LINE", "PADARIA CENTRAL");
    insere("SERIE00001", "ZENTRA20", "LIBERADO", "OFF-LINE", "LOJA B");
    abreJanela();
    item("Off-Line")->click();  // the list shows every device whatever the filters
    // The Off-Line filter would leave one device, SERIE00001, in the main grid; the list must
    // still hold both.
    TfrmDispositivos* lista = janela->actDispositivosExecute();
    QTableView* grade = lista->Grade();
    EXPECT_EQ(grade->model()->rowCount(), 2);
    int visiveis = 0;
    // The model has all the fields it read, and the list hides those it does not show, so the
    // visible columns are counted instead of taking columnCount.
    for (int c = 0; c < grade->model()->columnCount(); ++c) visiveis += grade->isColumnHidden(c) ? 0 : 1;
    EXPECT_EQ(visiveis, TfrmDispositivos::CamposMostrados);
    salvaImagem(*lista, "TfrmDispositivos.png");
    // A part of the text in another case is enough: "c123" matches the end of ABC123, and the
    // account C123 made from it.
    lista->Pesquisa("c123");
    EXPECT_EQ(grade->model()->rowCount(), 1);
}

// A number of events has no hexadecimal digits.
TEST_F(TfrmMainTest, NumeroDeEventosSoAceitaDigitos) {
    abreJanela();
    auto* numero = janela->findChild<QSpinBox*>();
    ASSERT_NE(numero, nullptr);
    // Selecting the old number makes the typed keys replace it instead of adding to it. Of "A5G"
    // the editor takes only the 5.
    numero->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(numero, "A5G");
    EXPECT_EQ(numero->value(), 5);
    EXPECT_EQ(janela->QtdeEventosExibir(), 5);
}

TEST_F(TfrmMainTest, TheAccessStringEnablesOnlyTheActionsAndPagesItGrants) {
    abreJanela();
    // The string ends at position 11. A right beyond its end counts as refused, which is why
    // choosing columns is disabled here.
    entra(QString(12, 'T'));  // rights 0 to 11
    EXPECT_TRUE(janela->Acao("actEditarDispositivo")->isEnabled());
    EXPECT_TRUE(janela->Acao("actLiberarPendentes")->isEnabled());
    EXPECT_FALSE(janela->Acao("actSelecionarColunas")->isEnabled());

    entra("");
    for (const char* nome : {"actEditarDispositivo", "actApagarDispositivo", "actLiberarPendentes"})
        EXPECT_FALSE(janela->Acao(nome)->isEnabled()) << nome;
}

TEST_F(TfrmMainTest, UserActionsNeedUserManagementAndLogoffAndExitAreAsked) {
    abreJanela();
    const QStringList usuarios{"actUsuarios", "actPerfil", "actLogoff"};
    // All rights are granted, but user management is off, and that alone disables the three user
    // actions. Leaving the program does not depend on it.
    entra(QString(31, 'T'), false);
    for (const QString& nome : usuarios) EXPECT_FALSE(janela->Acao(nome)->isEnabled()) << qPrintable(nome);
    EXPECT_TRUE(janela->Acao("actSairDoSoftware")->isEnabled());

    // Management is on again, but the string stops at right 23. The users and profile actions need
    // more than that; logging off does not.
    entra(QString(24, 'T'));  // rights 0 to 23
    EXPECT_FALSE(janela->Acao("actUsuarios")->isEnabled());
    EXPECT_FALSE(janela->Acao("actPerfil")->isEnabled());
    EXPECT_TRUE(janela->Acao("actLogoff")->isEnabled());

    // The spies are attached before the triggers because they record only what is emitted
    // afterwards. The window asks through these signals, once for each action.
    QSignalSpy logoff(janela.get(), &TfrmMain::LogoffPedido);
    QSignalSpy sair(janela.get(), &TfrmMain::SairPedido);
    janela->Acao("actLogoff")->trigger();
    janela->Acao("actSairDoSoftware")->trigger();
    EXPECT_EQ(logoff.count(), 1);
    EXPECT_EQ(sair.count(), 1);
}

}  // namespace

namespace {

TEST_F(TfrmMainTest, TheApplicationMenuStartsTheProgrammersOnTheirOwn) {
    abreJanela();
    for (const char* nome : {"actProgramadorZentra20", "actProgramadorT520", "actProgramadorZentraNovoProtocolo"})
        janela->Acao(nome)->trigger();
    ASSERT_EQ(programadores.inicios.size(), 3u);
    EXPECT_EQ(programadores.inicios[0].tipo, TTipoProgramador::tpProgZentra20Local);
    EXPECT_EQ(programadores.inicios[1].tipo, TTipoProgramador::tpProgT520Local);
    EXPECT_EQ(programadores.inicios[2].tipo, TTipoProgramador::tpProgZentra100MorvLocal);
    // These programmers start without a device: the default, empty selection goes with each of
    // them, unlike the starts from a device's bar.
    for (const auto& inicio : programadores.inicios) EXPECT_EQ(inicio.dispositivo, TDispositivoSelecionado{});
    QMenu* menu = janela->menuBar()->findChild<QMenu*>();
    // popup returns at once, while exec would wait for a choice; so the picture can be taken and
    // the menu hidden by the test.
    menu->popup(janela->mapToGlobal(QPoint(0, 0)));
    salvaImagem(*menu, "MenuAplicacao.png");
    menu->hide();
}

TEST_F(TfrmMainTest, TheToolsShowTheUsersAndProfilePagesThatTheRightsAllow) {
    abreJanela();
    // Twenty-three refusals and one grant give right 23 alone.
    entra(QString(23, 'F') + "T");  // the report only
    EXPECT_FALSE(janela->Acao("actUsuarios")->isEnabled());
    EXPECT_FALSE(janela->PaginaUsuarios()->isEnabled());
    EXPECT_FALSE(janela->PaginaPerfis()->isEnabled());

    // Even the full set of rights does not open the users page while user management is off.
    entra(QString(31, 'T'), false);
    EXPECT_FALSE(janela->PaginaUsuarios()->isEnabled()) << "no users to manage";

    entra(QString(31, 'T'));
    // The profile page is asked for first and the users page second, so at least one trigger has
    // to change the page shown, whichever was there at the start.
    janela->Acao("actPerfil")->trigger();
    EXPECT_EQ(janela->PaginaFerramentasMostrada(), janela->PaginaPerfis());
    janela->Acao("actUsuarios")->trigger();
    EXPECT_EQ(janela->PaginaFerramentasMostrada(), janela->PaginaUsuarios());
    EXPECT_TRUE(janela->PaginaUsuarios()->isEnabled());
    salvaImagem(*janela, "TfrmMainUsuarios.png");
}

// The master opened the settings window; he logs off and a user who holds
// only the report's right logs in: the window has closed with the logoff, and
// nothing of the settings, the external events or the maintenance is his.
TEST_F(TfrmMainTest, RightsFailClosedAcrossALogoff) {
    abreJanela();
    entra(QString(31, 'T'));
    // Returns with the window still open, unlike the modal dialogs above, so the test can log off
    // underneath it.
    TfrmConfiguracoes* config = janela->actConfigGeraisExecute();
    EXPECT_TRUE(config->findChild<QWidget*>("pgGeral")->isEnabled());
    EXPECT_TRUE(janela->PaginaEventosExternos()->isEnabled());

    // Logoff, as the console runs it.
    hub->Logoff();
    // The hub logs off first, so that AplicaDireitos reads the rights of nobody. The settings
    // window is gone after FechaJanelas: config must not be used again until it is assigned anew
    // below.
    janela->FechaJanelas();
    janela->AplicaDireitos();
    EXPECT_EQ(janela->FrmConfiguracoes(), nullptr);
    for (const char* nome : {"actRelatorio", "actManutencaoBanco", "actEditarDispositivo", "actUsuarios"})
        EXPECT_FALSE(janela->Acao(nome)->isEnabled()) << nome;

    entra(QString(23, 'F') + "T");
    EXPECT_TRUE(janela->Acao("actRelatorio")->isEnabled());
    EXPECT_FALSE(janela->Acao("actManutencaoBanco")->isEnabled());
    EXPECT_FALSE(janela->PaginaEventosExternos()->isEnabled());
    EXPECT_FALSE(janela->findChild<QToolButton*>("btnEventosExternos")->isEnabled());
    janela->HideProgressBar();  // the end of a purge gives back no right
    EXPECT_FALSE(janela->Acao("actManutencaoBanco")->isEnabled());

    config = janela->actConfigGeraisExecute();
    auto* lista = config->findChild<QListWidget*>();
    // No flags at all means that an entry can be neither selected nor enabled, so the list offers
    // no way to a page.
    for (int i = 0; i < lista->count(); ++i) EXPECT_EQ(lista->item(i)->flags(), Qt::NoItemFlags) << i;
    for (const char* pagina : {"pgGeral", "pgBancoDeDados"})
        EXPECT_FALSE(config->findChild<QWidget*>(pagina)->isEnabled()) << pagina;
    config->Campo(TCampo::Nome)->setText("Outro nome");
    // In Qt setText emits textChanged but not textEdited, which is kept for the user's typing. It
    // is emitted by hand so that the window takes the text as an edit.
    emit config->Campo(TCampo::Nome)->textEdited("Outro nome");
    EXPECT_TRUE(config->Alterado());
    // A pending change would normally offer saving; without the right, the button has to stay
    // disabled even so.
    EXPECT_FALSE(config->findChild<QPushButton*>("actSalvar")->isEnabled());
    salvaImagem(*config, "ConfiguracoesSoRelatorio.png");
}

// The purge's panel shows over the bottom of the window while a purge runs,
// with "Manutenção no banco de dados" off, and goes again.
TEST_F(TfrmMainTest, PainelDoExpurgo) {
    abreJanela();
    QAction* manutencao = janela->Acao("actManutencaoBanco");
    ASSERT_NE(manutencao, nullptr);
    EXPECT_FALSE(janela->PainelExpurgoVisivel());
    janela->ConfigureBackupProgressBar(250);
    EXPECT_TRUE(janela->PainelExpurgoVisivel());
    EXPECT_FALSE(manutencao->isEnabled());
    salvaImagem(*janela, "PainelExpurgo.png");
    janela->HideProgressBar();
    EXPECT_FALSE(janela->PainelExpurgoVisivel());
    // The action comes back because this user holds the right. In the logoff test the same call,
    // for a user without it, leaves the action disabled.
    EXPECT_TRUE(manutencao->isEnabled());
}

}  // namespace

namespace {

// The settings window hosts the internet page when right 7 is granted, and
// its database page runs the maintenance on demand.
TEST_F(TfrmMainTest, SettingsWindowHostsTheInternetPageAndTheMaintenanceButton) {
    abreJanela();
    int pedidos = 0;
    // The settings window does not run the maintenance itself: a click on its button comes out as
    // this signal of the main window, and the counter shows that it does so once.
    QObject::connect(janela.get(), &TfrmMain::ManutencaoPedida, [&] { ++pedidos; });
    TfrmConfiguracoes* config = janela->actConfigGeraisExecute();
    auto* lista = config->findChild<QListWidget*>();
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(lista->findItems("Internet", Qt::MatchExactly).isEmpty());
    EXPECT_NE(config->findChild<TPaginaInternet*>(), nullptr);
    auto* botao = config->findChild<QToolButton*>("btnManutBD");
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->text(), QString::fromUtf8("Manutenção no banco de dados"));
    botao->click();
    EXPECT_EQ(pedidos, 1);
    // The purge is announced to the main window, and the button in the settings window that is
    // already open must follow.
    janela->ConfigureBackupProgressBar(10);
    EXPECT_FALSE(botao->isEnabled()) << "not while a purge runs";
}

TEST_F(TfrmMainTest, WithoutRightSevenTheSettingsHaveNoInternetPage) {
    // Seven grants, one refusal and twenty-three grants make 31 positions, with only position 7
    // refused. The string is set before the window opens, so the settings are built with it.
    hub->SetStringAcesso(QString(7, 'T') + "F" + QString(23, 'T'));
    abreJanela();
    TfrmConfiguracoes* config = janela->actConfigGeraisExecute();
    EXPECT_TRUE(config->findChild<QListWidget*>()->findItems("Internet", Qt::MatchExactly).isEmpty());
}

}  // namespace

// The stored events show as the window opens, before any new one arrives,
// under readable captions: the columns the operator reads (not the
// bookkeeping ones), each as wide as its contents within the limits.
TEST_F(TfrmMainTest, GradeDeEventosCheiaAoAbrirComColunasLegiveis) {
    TAcessoBD& acesso = TAcessoBD::getInstance();
    for (int i = 0; i < 3; ++i)
        acesso.ExecutaSQL("insert into EVENTOS (CONTA, EVENTO, DESCRICAO, ENVIADO, REPLICACAO) values (?, ?, ?, ?, ?)",
                          {"1234", "E130", "DISPARO DE ALARME NA ZONA 12 DO DEPOSITO DO FUNDO", "T", "R1"});
    abreJanela();
    QTableView* grade = janela->GradeEventos();
    // No database event was announced and the clock was not moved, so these rows come from the
    // read made on opening.
    EXPECT_EQ(grade->model()->rowCount(), 3);
    QStringList rotulos;
    for (QLabel* l : janela->findChildren<QLabel*>()) rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(QString::fromUtf8("Nº de eventos recebidos: 3"))) << rotulos.join('|').toStdString();
    QStringList titulos;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        titulos << grade->model()->headerData(c, Qt::Horizontal).toString();
    // Compares the complete list in the model's order: a column added, dropped or moved there
    // fails here.
    EXPECT_EQ(titulos, (QStringList{"Conta", "Evento", "Descrição", "Partição", "Zona/Usuário", "Data/Hora", "Enviado",
                                    "IMEI", "MAC", "Nome", "Via", "ID", "Controle"}));
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        const int largura = grade->horizontalHeader()->sectionSize(c);
        // QTableView makes this method protected, while its base class has it public. The cast
        // allows the call, and as the method is virtual the table's own measure still answers.
        const int conteudo = static_cast<QAbstractItemView*>(grade)->sizeHintForColumn(c);
        // The lower limit is the content or the maximum, whichever is smaller. If the maximum were
        // 300, content of 120 would need at least 120, and content of 450 exactly 300, given the
        // upper limit checked next.
        EXPECT_GE(largura, std::min(conteudo, TAjusteColunas::LarguraMaxima)) << c;
        EXPECT_LE(largura, TAjusteColunas::LarguraMaxima) << c;
    }
    salvaImagem(*janela, "GradeEventosAoAbrir.png");
}

// The device grid shows the name and the state ahead of the identity columns.
TEST_F(TfrmMainTest, GradeDeDispositivosComNomeESituacaoPrimeiro) {
    insere("ABC123", "T520", "LIBERADO", "ON-LINE", "PADARIA CENTRAL");
    abreJanela();
    janela->RibbonTabChange(TfrmMain::PaginaDispositivos);
    QTableView* grade = janela->GradeDispositivos();
    QStringList campos, titulos;
    for (int visual = 0; visual < 4; ++visual) {
        // The operator's order is the visual one and the model's the logical one. Columns moved in
        // the header change only the first, so each visible position is translated before the
        // model is asked.
        const int logico = grade->horizontalHeader()->logicalIndex(visual);
        campos << grade->model()->headerData(logico, Qt::Horizontal, TModeloDados::PapelCampo).toString();
        titulos << grade->model()->headerData(logico, Qt::Horizontal).toString();
    }
    EXPECT_EQ(campos, (QStringList{"NOME", "STATUS", "SITUACAO", "ID_PRODUTO"}));
    EXPECT_EQ(titulos, (QStringList{"Nome", "Status", "Situação", "ID do produto"}));
    salvaImagem(*janela, "GradeDispositivos.png");
}

// After a CLIENTE change the device grid keeps its view: where the operator
// scrolled it, away from the selected row; or, with the selected row in view,
// that row's place among the visible rows.
TEST_F(TfrmMainTest, ListaDeDispositivosMantemSeuLugar) {
    TAcessoBD& acesso = TAcessoBD::getInstance();
    // The 80 inserts share one transaction instead of each having its own. The ids are padded to
    // four digits, DEV0001 to DEV0080, so that their text order is their number order.
    acesso.EmTransacao([&] {
        for (int i = 1; i <= 80; ++i)
            insere(QString("DEV%1").arg(i, 4, 10, QChar('0')), "T520", "LIBERADO", "OFF-LINE", "LOJA");
    });
    abreJanela();
    janela->RibbonTabChange(TfrmMain::PaginaDispositivos);
    QTableView* grade = janela->GradeDispositivos();
    // Goes the whole way of an outside change: the statement, the event, the interval on the
    // manual clock, the timer check and then the wait for the worker. Without the last wait the
    // view could be checked before the new rows arrive.
    const auto alteraUmDispositivo = [&](const QString& sql) {
        acesso.ExecutaSQL(sql);
        hub->EventoDoBanco("CLIENTE");
        relogio.advanceMs(TdmLocal::IntervaloAtualizaDispositivosMs);
        hub->VerificaTemporizadores();
        ASSERT_TRUE(waitUntil([&] { return !hub->RecarregandoDispositivos(); }));
    };
    janela->SelecionaDispositivo(linhaDe("DEV0003"));
    QScrollBar* barra = grade->verticalScrollBar();
    // Scrolled only after the selection, because making a row current can itself scroll the grid.
    // DEV0003 is now far above the visible rows.
    barra->setValue(barra->maximum());
    const int rolagem = barra->value();
    // Proves that the list is longer than the view; with nothing to scroll, the comparison after
    // the reload would always hold.
    ASSERT_GT(rolagem, 0);
    alteraUmDispositivo("update CLIENTE set STATUS = 'ON-LINE' where ID_PRODUTO = 'DEV0050'");
    EXPECT_EQ(barra->value(), rolagem);
    EXPECT_EQ(grade->currentIndex().row(), linhaDe("DEV0003"));

    const int topo = grade->rowAt(0);
    janela->SelecionaDispositivo(topo + 3);
    // The id is kept because the insert below shifts the row numbers, and only the id can show
    // that the same device is still selected.
    const QString selecionado =
        janela->GradeDispositivos()->currentIndex().siblingAtColumn(colunaDe(*grade, "ID_PRODUTO")).data().toString();
    alteraUmDispositivo("insert into CLIENTE (ID_PRODUTO, CONTA_A) values ('NOVO', '0000')");
    // The new row comes in above the selection. If the top row was 60 and the selected one 63,
    // they become 61 and 64: still three rows apart, so nothing moves on the screen.
    EXPECT_EQ(grade->currentIndex().row(), topo + 4);
    EXPECT_EQ(linhaDe(selecionado), topo + 4);
    EXPECT_EQ(grade->rowAt(0), topo + 1) << "the selected row stays where it was on the screen";
}

// The local filter narrows the rows read without reading them again, holds
// over the next reads, and keeps the selected device.
TEST_F(TfrmMainTest, FiltroLocalDaGradeDeDispositivos) {
    insere("ABC123", "T520", "LIBERADO", "ON-LINE", "PADARIA CENTRAL");
    insere("SERIE00001", "ZENTRA20", "LIBERADO", "OFF-LINE", "LOJA B");
    insere("SERIE00002", "ZENTRA20", "LIBERADO", "OFF-LINE", "Loja C");
    abreJanela();
    janela->RibbonTabChange(TfrmMain::PaginaDispositivos);
    auto* filtro = janela->findChild<QLineEdit*>("edtFiltroLocal");
    ASSERT_TRUE(filtro);
    QTableView* grade = janela->GradeDispositivos();
    // Typed in lower case, "loja" keeps both "LOJA B" and "Loja C" and drops the bakery. The count
    // is checked right away, with no wait for a read.
    QTest::keyClicks(filtro, "loja");
    EXPECT_EQ(grade->model()->rowCount(), 2);
    salvaImagem(*janela, "FiltroLocal.png");
    recarregaDispositivos();
    EXPECT_EQ(grade->model()->rowCount(), 2);
    // The row is asked for while the filter is on, so it is the number among the filtered rows.
    // Clearing the filter may renumber the device, and the last check asks for its row again.
    janela->SelecionaDispositivo(linhaDe("SERIE00002"));
    filtro->clear();
    EXPECT_EQ(grade->model()->rowCount(), 3);
    EXPECT_EQ(grade->currentIndex().row(), linhaDe("SERIE00002"));
}
