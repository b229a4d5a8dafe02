#include <gtest/gtest.h>

#include <QDialog>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

#include "ClienteDeTeste.h"
#include "JanelasFalsas.h"
#include "data/TAcessoBD.h"
#include "link/TDM.h"
#include "link/TTemposEnlace.h"
#include "link/TTransporteRelay.h"
#include "platform/EnvironmentVariables.h"
#include "platform/MessageBus.h"
#include "programmer/Permissoes.h"
#include "programmer/ProdutosProgramador.h"
#include "programmer/gui/TFabricaJanelas.h"
#include "programmer/gui/TfrmMain.h"
#include "support/BarramentoDoTeste.h"
#include "support/ReceptorEmExecucao.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"
#include "widgets/TBalao.h"
#include "widgets/TCabecalhoGrade.h"
#include "widgets/ThemedDBGrid.h"

using namespace programador;
using testsupport::TestDatabase;
using testsupport::waitUntil;

namespace {

// The windows the main window opens, as stand-ins: each creation is
// recorded with whether its class was on the bus while it showed; dialogs
// close themselves.
struct JanelasRegistradas {
    // In order of creation, repeats included, so tests can compare both which windows opened and
    // in what sequence.
    QStringList criadas;
    QStringList noBarramento;

    void registra(TFabricaJanelas& fabrica, const QString& classe) {
        fabrica.Registra(classe, [this, classe](QWidget* pai) -> QWidget* {
            criadas << classe;
            auto* dialogo = new QDialog(pai);
            // Delayed because the main window can show the dialog only after the factory returns
            // it. The bus is checked before accept(), since the class leaves the bus when the
            // window closes.
            QTimer::singleShot(0, dialogo, [this, dialogo, classe] {
                if (platform::windowExists(classe)) noBarramento << classe;
                dialogo->accept();
            });
            return dialogo;
        });
    }
};

class TfrmMainTest : public ::testing::Test {
protected:
    testsupport::BarramentoDoTeste barramento;  // before whatever uses the bus

    void SetUp() override {
        qputenv(platform::env::kDialogosPadrao.name, "1");
        // The factory can create only the classes registered here, so a test for a further product
        // has to add its windows to this list.
        for (const char* classe : {"TfrmCadZentrasV3", "TFrmMonitorarZentra20v3", "TFrmConfig", "TfrmCadCliente",
                                   "TFrmMonitorarZentra20", "TFrmCadReceptora"})
            janelas.registra(fabrica, classe);
    }
    void TearDown() override { qunsetenv(platform::env::kDialogosPadrao.name); }
    void cliente(int produto, const QString& nome) { GravaClienteDeTeste(dm, produto, nome); }
    // The caller owns the window and keeps it in a local variable, so it is destroyed before the
    // data module and factory it uses.
    std::unique_ptr<TfrmMain> janela(enlace::TTransporteRelay* relay = nullptr) {
        auto j = std::make_unique<TfrmMain>(dm, fabrica, relay);
        j->show();
        return j;
    }
    // Counts all rows without a filter, so clients in the trash would count too.
    int clientes() { return acesso.ExecutaLeitura("select count(*) QTDE from KRV_PAINEL").Inteiro(0, "QTDE"); }

    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasFalsas falsas;
    enlace::TDM dm{acesso, falsas};
    // Declared before the factory, whose callback appends to it, so that it is destroyed after the
    // factory.
    QStringList log;
    TFabricaJanelas fabrica{[this](const QString& l) { log << l; }};
    JanelasRegistradas janelas;
};

TEST_F(TfrmMainTest, AnEmptyListDisablesEditAndDelete) {
    auto j = janela();
    EXPECT_FALSE(j->AcaoEditar().isEnabled());
    EXPECT_FALSE(j->AcaoApagar().isEnabled());
    // Calls the handler directly, past the disabled action: the handler itself has to cope with no
    // selected row.
    j->btnEditarClick();
    EXPECT_TRUE(janelas.criadas.isEmpty());
}

TEST_F(TfrmMainTest, NovoWithoutAModelShowsTheBalloonOnly) {
    auto j = janela();
    EXPECT_EQ(j->ModeloEscolhido(), kNenhumModelo);
    QTest::mouseClick(&j->BotaoNovo(), Qt::LeftButton, {}, QPoint(5, 5));
    const widgets::TBalao& balao = widgets::TBalao::DaJanela(&j->BotaoNovo());
    EXPECT_EQ(balao.texto(), TextoEscolhaModelo());
    EXPECT_EQ(balao.titulo(), QApplication::applicationDisplayName());
    EXPECT_TRUE(janelas.criadas.isEmpty());
    // No record may be inserted before a model is known, or a refused click would leave an empty
    // client behind.
    EXPECT_EQ(clientes(), 0);
}

TEST_F(TfrmMainTest, EditOpensTheRegisteredEditorOfTheProductOnTheBus) {
    cliente(161, "Ana");
    cliente(99, "Bia");
    auto j = janela();
    EXPECT_TRUE(j->AcaoEditar().isEnabled());
    // The test counts on the list's initial order: row 0 is Ana with product 161, row 1 is Bia
    // with the unknown product 99.
    j->Grade().selectRow(0);
    j->btnEditarClick();
    EXPECT_EQ(janelas.criadas, (QStringList{"TfrmCadZentrasV3", "TFrmMonitorarZentra20v3"}));
    // Opening the editor also sets the cable speed for the product, here 250000 for 161.
    EXPECT_EQ(dm.VelocidadeCabo, 250000);
    EXPECT_TRUE(janelas.noBarramento.contains("TfrmCadZentrasV3")) << "the console finds the running editor";
    EXPECT_FALSE(platform::windowExists("TfrmCadZentrasV3")) << "gone with the editor";

    janelas.criadas.clear();
    j->Grade().selectRow(1);
    j->btnEditarClick();
    EXPECT_TRUE(janelas.criadas.isEmpty()) << "an unknown product opens nothing";
}

TEST_F(TfrmMainTest, TitleClicksOrderTheList) {
    cliente(5, "Bia");
    cliente(5, "Ana");
    auto j = janela();
    const auto nomeNaLinha = [&](int linha) { return j->Grade().model()->index(linha, 2).data().toString(); };
    EXPECT_EQ(j->Grade().Cabecalho().sortIndicatorSection(), 0) << "shown ordered by its first column";
    widgets::TCabecalhoGrade& c = j->Grade().Cabecalho();
    EXPECT_FALSE(c.TitulosBotoes()) << "the main window keeps the standard grid's titles";
    // The middle of the title, clear of the edges where a header is dragged to resize. The
    // viewport position already takes horizontal scrolling into account.
    const QPoint titulo(c.sectionViewportPosition(2) + c.sectionSize(2) / 2, c.height() / 2);
    QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, titulo);
    EXPECT_EQ(nomeNaLinha(0), "Bia") << "after the first column ascending, a new column descends";
    EXPECT_EQ(c.sortIndicatorOrder(), Qt::DescendingOrder);
    // A second click on the same title reverses the order: Bia, Ana becomes Ana, Bia.
    QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, titulo);
    EXPECT_EQ(nomeNaLinha(0), "Ana");
    EXPECT_EQ(c.sortIndicatorSection(), 2);
    EXPECT_EQ(c.sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(TfrmMainTest, SettingsFollowThePermissions) {
    auto j = janela();
    // Changed while the window is open: the permissions are looked up at each click, not once at
    // creation.
    dm.PermissoesUsuario = "011";
    j->btnConfigClick();
    EXPECT_TRUE(janelas.criadas.isEmpty());
    dm.PermissoesUsuario = "";  // a logged-in user without flags
    j->btnConfigClick();
    EXPECT_TRUE(janelas.criadas.isEmpty());
    // Having no login is a value of its own, not an empty string; the empty string above is
    // refused.
    dm.PermissoesUsuario = kPermissoesSemLogin;
    j->btnConfigClick();
    EXPECT_EQ(janelas.criadas, QStringList{"TFrmConfig"});
}

TEST_F(TfrmMainTest, DeleteAndExitAskWithNoAsTheDefault) {
    cliente(4, "Ana");
    auto j = janela();
    j->btnApagarClick();  // answered by the default button
    EXPECT_EQ(clientes(), 1);
    j->btnSairClick();
    EXPECT_TRUE(j->isVisible());
}

TEST_F(TfrmMainTest, NovoOfAModuleOpensItsEditorOnANewRow) {
    auto j = janela();
    j->EscolheModelo(7);
    // A module opens its editor alone, while panel model 5 below opens an editor followed by its
    // monitor.
    EXPECT_EQ(janelas.criadas, QStringList{"TFrmCadReceptora"});
    EXPECT_EQ(dm.Produto, 7);
    j->JVArwbtnNovoClick();
    EXPECT_EQ(janelas.criadas, (QStringList{"TFrmCadReceptora", "TFrmCadReceptora"})) << "Novo alone repeats the model";
    janelas.criadas.clear();
    j->EscolheModelo(5);
    EXPECT_EQ(janelas.criadas, (QStringList{"TfrmCadCliente", "TFrmMonitorarZentra20"}))
        << "without the relay: a new client record";
    EXPECT_EQ(dm.Produto, 5);
}

// With the real receiver the relay is accepted; "Novo" of a panel then asks
// for the receiver's device list (which the receiver leaves unanswered) and
// opens no editor.
class TfrmMainReceptorTest : public ReceptorEmExecucao {
protected:
    TestDatabase krv2{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{krv2.open("krv2")};
    TJanelasFalsas falsas;
    enlace::TDM dm{acesso, falsas};
    TFabricaJanelas fabrica{{}};
    JanelasRegistradas janelas;
    enlace::TTemposEnlace tempos;
};

TEST_F(TfrmMainReceptorTest, NovoWithTheRelayAcceptedAsksForTheDeviceListAndOpensNoEditor) {
    inicia();
    // Both editors are registered although neither should open, so that an unwanted one would show
    // up in criadas.
    janelas.registra(fabrica, "TfrmCadZentrasV3");
    janelas.registra(fabrica, "TfrmCadCliente");
    enlace::TTransporteRelay relay(platform::Clock::system(), tempos,
                                   enlace::TConfigRelay{"127.0.0.1", quint16(portaDispositivos + 1), {}});
    QByteArray lista;
    // Connected before the relay starts, so that no list could arrive unnoticed.
    QObject::connect(&relay, &enlace::TTransporteRelay::ListaDispositivos, [&](const QByteArray& l) { lista = l; });
    relay.Liga();
    ASSERT_TRUE(waitUntil([&] { return relay.Vinculado(); }, EsperaMs));
    TfrmMain j(dm, fabrica, &relay);
    j.show();
    j.EscolheModelo(161);
    // There is no event to wait for when nothing should happen; the pause gives an unwanted reply
    // or editor time to appear.
    QTest::qWait(500);
    EXPECT_TRUE(janelas.criadas.isEmpty());
    EXPECT_TRUE(lista.isEmpty()) << "the receiver does not answer the request";
    EXPECT_TRUE(relay.Vinculado());
}

// The request's bytes as they reach the receiver's port: a stand-in that
// accepts the greeting and keeps what comes after.
TEST_F(TfrmMainTest, TheDeviceListRequestIsTheTwoBytesAlone) {
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    // Declared outside the handlers because the inner one captures it by reference and runs long
    // after the outer one has returned.
    QTcpSocket* conexao = nullptr;
    QByteArray recebido;
    QObject::connect(&servidor, &QTcpServer::newConnection, [&] {
        conexao = servidor.nextPendingConnection();
        QObject::connect(conexao, &QTcpSocket::readyRead, [&] {
            const QByteArray bytes = conexao->readAll();
            // Only the first bytes received can be answered as a greeting, so they are appended to
            // recebido after this test and not before it.
            if (bytes.contains("RAPIX") && recebido.isEmpty()) conexao->write("KRV\xC7");
            recebido += bytes;
        });
    });
    enlace::TTemposEnlace tempos;
    enlace::TTransporteRelay relay(platform::Clock::system(), tempos,
                                   enlace::TConfigRelay{"127.0.0.1", servidor.serverPort(), {}});
    relay.Liga();
    ASSERT_TRUE(waitUntil([&] { return relay.Vinculado(); }, 10000));
    auto j = janela(&relay);
    // Marks where the greeting's traffic ends, so the search below finds the request and not an
    // earlier match.
    const qsizetype antes = recebido.size();
    j->EscolheModelo(162);
    ASSERT_TRUE(waitUntil([&] { return recebido.contains(QByteArray("\xB3\xDD", 2)); }, 5000));
    const qsizetype pedido = recebido.indexOf(QByteArray("\xB3\xDD", 2), antes);
    EXPECT_GE(pedido, antes);
    // When nothing follows the two bytes, mid() gives an empty array, which also differs from a
    // comma.
    EXPECT_NE(recebido.mid(pedido + 2, 1), ",") << "no comma, no device: the two bytes alone";
    EXPECT_TRUE(janelas.criadas.isEmpty());
}

}  // namespace
