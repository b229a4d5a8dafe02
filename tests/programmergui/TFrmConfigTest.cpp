/*
 * Drives the settings window, its pages and the device list with clicks and keys on a test
 * database. A shared set of members holds the database, the data module, the users and the window
 * factory, and a test registers the windows there before a main window opens them. Editors are
 * replaced by dialogs that note the device text and close themselves. The relay talks either to a
 * local TCP server with fixed replies or to a running receiver, and the tests wait until it is
 * linked before they choose a model.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "ClienteDeTeste.h"
#include "JanelasFalsas.h"
#include "data/TAcessoBD.h"
#include "link/TDM.h"
#include "link/TTemposEnlace.h"
#include "link/TTransporteRelay.h"
#include "link/gui/TfrmConfigModem.h"
#include "platform/EnvironmentVariables.h"
#include "programmer/Permissoes.h"
#include "programmer/TCadastroUsuarios.h"
#include "programmer/TListaImei.h"
#include "programmer/gui/JanelasConfiguracao.h"
#include "programmer/gui/TFabricaJanelas.h"
#include "programmer/gui/TFrmConfig.h"
#include "programmer/gui/TfrmCabecalhoRelatorio.h"
#include "programmer/gui/TfrmListaImei.h"
#include "programmer/gui/TfrmMain.h"
#include "programmer/gui/TfrmPermissoes_userV2.h"
#include "support/BarramentoDoTeste.h"
#include "support/ReceptorEmExecucao.h"
#include "support/SalvaImagem.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

using namespace programador;
using testsupport::TestDatabase;
using testsupport::waitUntil;

namespace {

constexpr int kPoucas = 1000;

// The new client's editors as stand-ins: each records the device text of the
// record it was opened on and closes at once.
struct EditoresNovos {
    QStringList dispositivos;

    void registra(TFabricaJanelas& fabrica, enlace::TDM& dm) {
        for (const char* classe : {"TfrmCadZentrasV3", "TfrmCadCliente"})
            fabrica.Registra(classe, [this, &dm](QWidget* pai) -> QWidget* {
                // Read while the window is being created, so the data module must already stand on
                // the new record by then. A record without an IMEI adds an empty entry, not no
                // entry, which is what the tests count on.
                dispositivos << dm.DtSetPainel.Valor("COM_IMEI_MAC").toString();
                auto* dialogo = new QDialog(pai);
                // The caller can show the dialog only after this function returns, so closing it
                // has to wait for the event loop. With the dialog as context, the timer is dropped
                // if the dialog is destroyed first.
                QTimer::singleShot(0, dialogo, &QDialog::accept);
                return dialogo;
            });
    }
};

// The windows' world on a test database: the data module, the users, a
// program folder without config.ini and the factory, where the windows are
// registered as the program registers them.
struct MundoProgramador {
    // The body runs after all members are built, so the factory can keep references to dm and
    // editores. The object must therefore stay where it was built while the factory is in use.
    MundoProgramador() { editores.registra(fabrica, dm); }
    // Separate from the constructor because a relay is created, and linked, inside the test that
    // needs it. Null means the windows work without a relay.
    void registra(enlace::TTransporteRelay* relay = nullptr) {
        RegistraJanelasConfiguracao(fabrica, dm, usuarios, relay, pastaPrograma.path());
    }

    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasFalsas falsas;
    enlace::TDM dm{acesso, falsas};
    TCadastroUsuarios usuarios{acesso, kPoucas};
    QTemporaryDir pastaPrograma;
    TFabricaJanelas fabrica{{}};
    EditoresNovos editores;
};

class JanelasConfiguracaoTest : public ::testing::Test, protected MundoProgramador {
protected:
    testsupport::BarramentoDoTeste barramento;

    // The variable belongs to the whole process, so it is set before a test creates any window and
    // removed in the destructor. Otherwise later tests in the same binary would run with it too.
    JanelasConfiguracaoTest() { qputenv(platform::env::kDialogosPadrao.name, "1"); }
    ~JanelasConfiguracaoTest() override { qunsetenv(platform::env::kDialogosPadrao.name); }

    // The point of a row of the settings list, in the icon or text column.
    static QPoint linha(const TFrmConfig& config, int linha, int coluna) {
        // The rectangle is in viewport coordinates, so a click at this point has to be sent to the
        // list's viewport and not to the list itself.
        return config.lstOpcoes->visualRect(config.lstOpcoes->model()->index(linha, coluna)).center();
    }
    // The column name is joined into the SQL text, since a name cannot be a bound parameter; pass
    // fixed names only. Only row 0 is read, as the tests treat EMPRESA as a table with one row.
    QString empresa(const QString& coluna) {
        return acesso.ExecutaLeitura("select " + coluna + " from EMPRESA").Texto(0, coluna);
    }
};

TEST_F(JanelasConfiguracaoTest, ConfiguracoesOpensTheSettingsWhoseRowsSwitchPages) {
    registra();
    dm.PermissoesUsuario = kPermissoesSemLogin;
    TfrmMain principal(dm, fabrica, nullptr);
    principal.show();
    bool mostrou = false;
    // Queued before the window opens because btnConfigClick does not return until the settings
    // close; the checks run inside its event loop. An ASSERT in here leaves only the lambda, so
    // mostrou tells the test whether the checks reached their end.
    QTimer::singleShot(0, &principal, [&] {
        auto* config = principal.findChild<TFrmConfig*>();
        ASSERT_NE(config, nullptr);
        EXPECT_TRUE(config->isModal());
        EXPECT_EQ(config->windowTitle(), QString::fromUtf8("Configurações"));
        EXPECT_FALSE(config->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(config->PaginaAtual(), 0);
        EXPECT_NE(qobject_cast<enlace::TfrmConfigModem*>(config->Pagina(0)), nullptr);
        EXPECT_NE(qobject_cast<TfrmCabecalhoRelatorio*>(config->Pagina(1)), nullptr);
        auto* paginaUsuarios = qobject_cast<TfrmPermissoes_userV2*>(config->Pagina(2));
        ASSERT_NE(paginaUsuarios, nullptr);
        salvaImagem(*config, "TFrmConfig-0.png");
        // Pairs of row and column. The window opens on page 0, so each click changes the page: 0
        // to 2, then 1, 0 and 1. Both columns occur, so a click on either must select the row.
        const std::pair<int, int> cliques[] = {{2, 1}, {1, 0}, {0, 1}, {1, 1}};
        for (const auto& [linhaClicada, coluna] : cliques) {
            QTest::mouseClick(config->lstOpcoes->viewport(), Qt::LeftButton, {}, linha(*config, linhaClicada, coluna));
            EXPECT_EQ(config->PaginaAtual(), linhaClicada);
            EXPECT_TRUE(config->Pagina(linhaClicada)->isVisible());
            salvaImagem(*config, QString("TFrmConfig-%1.png").arg(linhaClicada));
        }
        // A user being edited holds the window open, Esc included.
        paginaUsuarios->btnIncluir->click();
        EXPECT_FALSE(config->btnFechar->isEnabled());
        // Esc can close a dialog without going through its button, so the disabled button alone
        // does not prove that the window is held open.
        QTest::keyClick(config, Qt::Key_Escape);
        EXPECT_TRUE(config->isVisible());
        paginaUsuarios->btnCancelar->click();
        EXPECT_TRUE(config->btnFechar->isEnabled());
        mostrou = true;
        // Has to be the last step: with no edit pending, Esc closes the window and lets
        // btnConfigClick return.
        QTest::keyClick(config, Qt::Key_Escape);
    });
    principal.btnConfigClick();
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(principal.findChild<TFrmConfig*>(), nullptr) << "freed when it closes";
}

TEST_F(JanelasConfiguracaoTest, FecharOfTheModemPageAndCancelarOfTheHeaderCloseTheSettings) {
    TFrmConfig config(acesso, usuarios, {});
    auto& modem = *qobject_cast<enlace::TfrmConfigModem*>(config.Pagina(0));
    auto& cabecalho = *qobject_cast<TfrmCabecalhoRelatorio*>(config.Pagina(1));
    // One window on the stack serves all three buttons and is shown again after each, so closing
    // it may only hide it. A close that deleted the window would free an object the test still
    // owns.
    for (QPushButton* botao : {&modem.PNGBtnFechar, cabecalho.btnCancelar, config.btnFechar}) {
        config.show();
        botao->click();
        EXPECT_FALSE(config.isVisible()) << botao->text().toStdString();
    }
}

TEST_F(JanelasConfiguracaoTest, TheReportHeaderFiltersItsFieldsShowsTheStateAndSavesTheRow) {
    acesso.ExecutaSQL("update EMPRESA set RAZAO_SOCIAL = 'Alarmes Sul', ESTADO = 'AC'");
    TfrmCabecalhoRelatorio pagina(acesso);
    pagina.show();
    EXPECT_EQ(pagina.Campo("RAZAO_SOCIAL")->text(), "Alarmes Sul");
    EXPECT_EQ(pagina.cmbEstado->currentText(), "AC");
    EXPECT_EQ(pagina.cmbEstado->count(), 27);

    // Each case gives the keys typed and the text that must remain. NUMERO gets 13 digits among
    // letters and keeps the first 10; CEP keeps the dot and hyphen but loses the x; FAX loses the
    // space and letters; TELEFONE loses the dot; CIDADE takes everything.
    struct Caso {
        const char* coluna;
        const char* digitado;
        const char* aceito;
    } casos[] = {
        {"NUMERO", "12a3b4567890123", "1234567890"}, {"CEP", "01.234-5x67", "01.234-567"},
        {"FAX", "(11) 5555-abc1", "(11)5555-1"},     {"TELEFONE", "(21)9.8765-4321", "(21)98765-4321"},
        {"CIDADE", "Rio 2 (RJ)", "Rio 2 (RJ)"},
    };
    for (const Caso& c : casos) {
        QLineEdit* campo = pagina.Campo(c.coluna);
        campo->clear();
        // Typed key by key because the input is filtered as it arrives; setText() would bypass a
        // validator.
        QTest::keyClicks(campo, c.digitado);
        EXPECT_EQ(campo->text(), c.aceito) << c.coluna;
        // A filter on typed characters must still let editing keys through: 1234567890 becomes
        // 123456789. The last character is then typed again, so the field holds the full accepted
        // text when the page is saved.
        QTest::keyClick(campo, Qt::Key_Backspace);
        EXPECT_EQ(campo->text(), QString(c.aceito).chopped(1)) << c.coluna << ": backspace";
        QTest::keyClicks(campo, QString(c.aceito).right(1));
    }
    EXPECT_EQ(pagina.Campo("RAZAO_SOCIAL")->maxLength(), 50);
    EXPECT_EQ(pagina.Campo("ENDERECO")->maxLength(), 100);
    pagina.cmbEstado->setCurrentText("RS");
    salvaImagem(pagina, "TfrmCabecalhoRelatorio.png");
    pagina.btnSalvar->click();
    EXPECT_EQ(empresa("NUMERO"), "1234567890");
    EXPECT_EQ(empresa("TELEFONE"), "(21)98765-4321");
    EXPECT_EQ(empresa("ESTADO"), "RS");

    // The row is changed behind the first page, so a second page is created to load the new value.
    // Its save must leave ESTADO alone, since no entry of the combo box is selected.
    acesso.ExecutaSQL("update EMPRESA set ESTADO = 'XX'");
    TfrmCabecalhoRelatorio outra(acesso);
    EXPECT_EQ(outra.cmbEstado->currentIndex(), -1) << "an unknown state selects nothing";
    outra.btnSalvar->click();
    EXPECT_EQ(empresa("ESTADO"), "XX") << "written only when one is chosen";
}

// "Novo" of a panel while a stand-in receiver accepts the relay: the device
// list it answers fills the window; a chosen device and "IMEI VAZIO ..."
// each open a new client, with the IMEI alone or without one.
TEST_F(JanelasConfiguracaoTest, TheReceiversDeviceListCreatesClients) {
    const int ana = GravaClienteDeTeste(dm, 5, "Ana");
    // This IMEI now belongs to a client, so of the two devices in the server's reply only
    // 123456789012345 is offered. With the row for an empty IMEI that makes the 2 items awaited
    // below.
    acesso.ExecutaSQL("update KRV_PAINEL set COM_IMEI = '111111111111111' where ID_PAINEL = ?", {ana});
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    QObject::connect(&servidor, &QTcpServer::newConnection, [&] {
        QTcpSocket* conexao = servidor.nextPendingConnection();
        QObject::connect(conexao, &QTcpSocket::readyRead, [conexao] {
            const QByteArray bytes = conexao->readAll();
            if (bytes.contains("RAPIX")) conexao->write("KRV\xC7");
            // The reply lists the devices, each after a #. In the name, the o after \xE3 ends the
            // escape because it is not a hex digit; a letter from a to f there would be taken into
            // the escape.
            if (bytes.contains(QByteArray("\xB3\xDD", 2)))
                conexao->write("KRV\xDD#111111111111111 Ana#123456789012345 Jo\xE3o Silva");
        });
    });
    enlace::TTemposEnlace tempos;
    enlace::TTransporteRelay relay(platform::Clock::system(), tempos,
                                   enlace::TConfigRelay{"127.0.0.1", servidor.serverPort(), {}});
    relay.Liga();
    // The server answers from this thread's event loop, so a plain sleep here would never see the
    // relay accepted.
    ASSERT_TRUE(waitUntil([&] { return relay.Vinculado(); }, 10000));
    registra(&relay);
    TfrmMain principal(dm, fabrica, &relay);
    principal.show();

    principal.EscolheModelo(161);
    // The window is there as soon as EscolheModelo returns, but it is filled only when the reply
    // arrives, hence the wait for the item count.
    auto* lista = principal.findChild<TfrmListaImei*>();
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(lista->isVisible());
    ASSERT_TRUE(waitUntil([&] { return lista->lstImei->count() == 2; }, 10000));
    EXPECT_EQ(lista->lstImei->item(0)->text(), kImeiVazio);
    // Each space in the reply's entry becomes " - ", the one inside the name included, and the
    // single byte E3 is read as ã.
    EXPECT_EQ(lista->lstImei->item(1)->text(), QString::fromUtf8("123456789012345 - João - Silva"));
    EXPECT_EQ(lista->lstImei->currentRow(), 0);
    salvaImagem(*lista, "TfrmListaImei.png");

    const QListWidgetItem* dispositivo = lista->lstImei->item(1);
    const QPoint ponto = lista->lstImei->visualItemRect(dispositivo).center();
    // Moves the selection off row 0, which was preselected, so the double-click that follows acts
    // on the device.
    QTest::mouseClick(lista->lstImei->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(lista->lstImei->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(editores.dispositivos, QStringList{"123456789012345"});
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(dm.Produto, 161);

    principal.EscolheModelo(5);
    EXPECT_EQ(principal.findChild<TfrmListaImei*>(), lista) << "the same window shows again";
    // Row 1 was current when the window closed, so row 0 shows that the list has been reset.
    // Button1 then takes the empty IMEI, which adds the empty entry.
    ASSERT_TRUE(waitUntil([&] { return lista->lstImei->currentRow() == 0 && lista->isVisible(); }, 10000));
    lista->Button1->click();
    EXPECT_EQ(editores.dispositivos, (QStringList{"123456789012345", ""}));
    EXPECT_EQ(dm.Produto, 5) << "the new record is of the model chosen";
}

// With the real receiver, which leaves the device-list request unanswered,
// the list offers "IMEI VAZIO ..." alone.
class ListaImeiReceptorTest : public ReceptorEmExecucao, protected MundoProgramador {
protected:
    enlace::TTemposEnlace tempos;
};

TEST_F(ListaImeiReceptorTest, NovoThroughTheReceiverOffersANewClientWithoutImei) {
    inicia();
    // The relay's port is one above the devices' port; the sum is an int and is cast back to 16
    // bits.
    enlace::TTransporteRelay relay(platform::Clock::system(), tempos,
                                   enlace::TConfigRelay{"127.0.0.1", quint16(portaDispositivos + 1), {}});
    relay.Liga();
    ASSERT_TRUE(waitUntil([&] { return relay.Vinculado(); }, EsperaMs));
    registra(&relay);
    TfrmMain principal(dm, fabrica, &relay);
    principal.show();
    principal.EscolheModelo(161);
    auto* lista = principal.findChild<TfrmListaImei*>();
    ASSERT_NE(lista, nullptr);
    // Checked without waiting: the row for an empty IMEI does not depend on a reply.
    EXPECT_EQ(lista->lstImei->count(), 1);
    EXPECT_EQ(lista->lstImei->item(0)->text(), kImeiVazio);
    lista->Button1->click();
    EXPECT_EQ(editores.dispositivos, QStringList{""});
}

}  // namespace
