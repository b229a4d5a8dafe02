#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <atomic>
#include <memory>

#include "JanelaGravada.h"
#include "MensagensGravadas.h"
#include "RecordingSoundPlayer.h"
#include "ServidorDeTeste.h"
#include "console/TdmLocal.h"
#include "data/ConexaoBD.h"
#include "platform/EnvironmentVariables.h"
#include "platform/ManualClock.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

using namespace console;
using namespace dados;
using testsupport::TestDatabase;
using testsupport::waitUntil;

namespace {

const TCredenciaisBD kCredenciais{"SYSDBA", "test"};

struct ExpurgoFalso : IExpurgoEventos {
    bool EmExecucao() const override { return emExecucao; }
    bool Inicia() override {
        ++inicios;
        return true;
    }
    void Para() override {}
    bool emExecucao = false;
    int inicios = 0;
};

// Another program's connection, on a thread of its own: it writes the shared
// rows and so posts database events, once or over and over until stopped.
class OutraConexao : public QThread {
public:
    OutraConexao(TConfigArquivoIni config, QString sql, QVariantList parametros = {})
        : m_config(std::move(config)), m_sql(std::move(sql)), m_parametros(std::move(parametros)) {}
    ~OutraConexao() override {
        parar = true;
        wait();
    }

    std::atomic<bool> parar = false;
    std::atomic<int> vezes = 0;

protected:
    void run() override {
        const QString nome = "outra-" + QString::number(quintptr(this));
        {
            QSqlDatabase banco = AbreBancoCompartilhado(m_config, kCredenciais, nome);
            TAcessoBD acesso(banco);
            do {
                acesso.ExecutaSQL(m_sql, m_parametros);
                ++vezes;
            } while (!parar);
            banco.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }

private:
    TConfigArquivoIni m_config;
    QString m_sql;
    QVariantList m_parametros;
};

class TdmLocalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The closing of the other programs goes to this test's own bus.
        qputenv(platform::env::kBusPrefix.name, QUuid::createUuid().toString(QUuid::Id128).left(12).toLatin1() + "-");
        hub = std::make_unique<TdmLocal>(db.config(), kCredenciais, mensagens, som, servicos, &expurgo, relogio);
        ASSERT_TRUE(hub->DataModuleCreate());
        ASSERT_TRUE(hub->LerConfiguracoes());
    }
    void TearDown() override {
        hub.reset();
        qunsetenv(platform::env::kBusPrefix.name);
    }

    // Runs a statement on a connection of another thread, as another program.
    void outraConexao(const QString& sql, const QVariantList& parametros = {}) {
        OutraConexao outra(db.config(), sql, parametros);
        outra.parar = true;
        outra.start();
        outra.wait();
        ASSERT_EQ(outra.vezes, 1);
    }
    void insereDispositivo(const QString& id, const QString& situacao, const QString& status = "OFF-LINE") {
        TAcessoBD::getInstance().ExecutaSQL(
            "insert into CLIENTE (ID_PRODUTO, CONTA_A, SITUACAO, STATUS) values (?, ?, ?, ?)",
            {id, id, situacao, status});
    }
    void insereEventos(int quantos, const QString& enviado) {
        TAcessoBD& acesso = TAcessoBD::getInstance();
        acesso.EmTransacao([&] {
            for (int i = 0; i < quantos; ++i)
                acesso.ExecutaSQL("insert into EVENTOS (CONTA, EVENTO, ENVIADO) values (?, ?, ?)",
                                  {"1234", "E130", enviado});
        });
    }
    QString status(const QString& coluna) {
        return TAcessoBD::getInstance().ExecutaLeitura("select " + coluna + " from STATUS").Texto(0, coluna);
    }
    // Steps the clock and runs the refresh periods that ended.
    void avanca(qint64 ms) {
        relogio.advanceMs(ms);
        hub->VerificaTemporizadores();
    }

    TestDatabase db;
    MensagensGravadas mensagens;
    RecordingSoundPlayer som;
    QTemporaryDir pastaProgramas;  // holds no program: starting one starts nothing
    TServicos servicos{pastaProgramas.path() + "/"};
    ExpurgoFalso expurgo;
    platform::ManualClock relogio;
    JanelaGravada janela;
    std::unique_ptr<TdmLocal> hub;
};

}  // namespace

// Ten CLIENTE events within one 6-s period read the device list once; ten
// EVENTOS events within one second read the events once. No event, no read.
TEST_F(TdmLocalTest, RajadaDeEventosUmaLeituraPorPeriodo) {
    hub->SetJanelaPrincipal(&janela);
    insereDispositivo("P1", "LIBERADO", "ON-LINE");
    for (int i = 0; i < 10; ++i) {
        hub->EventoDoBanco("CLIENTE");
        hub->EventoDoBanco("EVENTOS");
        avanca(500);
    }
    EXPECT_EQ(janela.eventos.size(), 5);  // an event every 500 ms: one read each second
    janela.eventos.clear();
    avanca(999);
    EXPECT_EQ(janela.dispositivos.size(), 0);
    avanca(1);
    ASSERT_TRUE(waitUntil([&] { return janela.dispositivos.size() == 1; }));
    EXPECT_EQ(janela.dispositivos[0].RecordCount(), 1);
    EXPECT_EQ(janela.rotulos[TRotuloPrincipal::TotalClientes], "Total de clientes: 1");
    EXPECT_EQ(janela.rotulos[TRotuloPrincipal::OnLine], "OnLine: 1");
    EXPECT_EQ(janela.rotulos[TRotuloPrincipal::OffLine], "OffLine: 0");
    avanca(12000);
    testsupport::pause(200);
    EXPECT_EQ(janela.dispositivos.size(), 1);
    EXPECT_EQ(janela.eventos.size(), 0);
    EXPECT_TRUE(mensagens.erros.isEmpty()) << mensagens.erros.join("\n").toStdString();
}

// Before the main window exists, during maintenance and while the console
// closes the other programs, database events change nothing.
TEST_F(TdmLocalTest, EventosIgnoradosSemJanelaEmManutencaoEAoEncerrar) {
    const auto eventos = [&] {
        for (const char* nome : {"CLIENTE", "EVENTOS", "FALHA DE PC"}) hub->EventoDoBanco(nome);
        avanca(6000);
        hub->SetRealizandoBakupRestauracao(false);
        avanca(6000);
    };
    eventos();  // no main window yet
    hub->SetJanelaPrincipal(&janela);
    hub->SetRealizandoBakupRestauracao(true);
    eventos();
    ASSERT_TRUE(hub->FecharServicos());
    eventos();
    EXPECT_EQ(hub->GetFalhas(), TFalhas());
    EXPECT_TRUE(janela.dispositivos.isEmpty());
    EXPECT_TRUE(janela.eventos.isEmpty());

    // The same events, heeded.
    hub->AbrirServicos();
    eventos();
    EXPECT_TRUE(hub->HasFalhaSoftMonit());
    EXPECT_TRUE(waitUntil([&] { return janela.dispositivos.size() == 1; }));
    EXPECT_EQ(janela.eventos.size(), 1);
}

// The transmitter's link failure, written by another connection into STATUS,
// reaches the console as the database events "FALHA DE PC" and "RESTAURACAO
// DE PC"; a CONFIG event reads the settings row again.
TEST_F(TdmLocalTest, EventosDeOutraConexao) {
    hub->SetJanelaPrincipal(&janela);
    ASSERT_TRUE(hub->RegistraEventosDoBanco());
    outraConexao("update STATUS set FALHA_COMUNICACAO = ?", {"T"});
    EXPECT_TRUE(waitUntil([&] { return hub->HasFalhaSoftMonit(); }));
    outraConexao("update STATUS set FALHA_COMUNICACAO = ?", {"F"});
    EXPECT_TRUE(waitUntil([&] { return !hub->HasFalhaSoftMonit(); }));
    outraConexao("update CONFIGURACAO set AVISO_CHEGADA_EVENTOS = ?", {"FALHA"});
    EXPECT_TRUE(waitUntil([&] { return hub->GetConfig().Aviso_chegada_eventos() == "FALHA"; }));

    // A failure stored before the main window is created is shown at its creation.
    outraConexao("update STATUS set FALHA_COMUNICACAO = ?", {"T"});
    hub->SetJanelaPrincipal(nullptr);
    hub->UnSetFalhas(TFalha::fSoftMonit);
    hub->SetJanelaPrincipal(&janela);
    EXPECT_TRUE(hub->HasFalhaSoftMonit());
}

// The connection closes and opens again (the maintenance cycle) while another
// connection posts events without a pause: ending the subscriptions against a
// delivery neither hangs nor crashes (the driver's own subscriptions crashed
// under this load), half the ends come right after the subscription,
// during its first delivery, and after each reopening and login the events
// arrive again.
TEST_F(TdmLocalTest, FechaEReabreEnquantoOutraConexaoPostaEventos) {
    hub->SetJanelaPrincipal(&janela);
    OutraConexao postador(db.config(), "execute block as begin post_event 'CLIENTE'; end");
    postador.start();
    ASSERT_TRUE(waitUntil([&] { return postador.vezes > 10; }));
    for (int ciclo = 0; ciclo < 60; ++ciclo) {
        ASSERT_TRUE(hub->RegistraEventosDoBanco());
        if (ciclo % 2 == 0) {
            const qsizetype antes = janela.dispositivos.size();
            ASSERT_TRUE(waitUntil([&] {
                hub->tmrAtualizarTelaControleDeDispositivosTimer();
                return janela.dispositivos.size() > antes;
            })) << "cycle "
                << ciclo;
        }
        ASSERT_TRUE(hub->GerenciarConexaoIBDatabase(false));
        EXPECT_FALSE(hub->EventosRegistrados());
        testsupport::pause(ciclo % 3 * 5);  // deliveries queued for the closed connection are dropped
        ASSERT_TRUE(hub->GerenciarConexaoIBDatabase(true));
    }
    postador.parar = true;
    postador.wait();
    EXPECT_TRUE(mensagens.erros.isEmpty()) << mensagens.erros.join("\n").toStdString();
}

// A device waiting to be released is indicated, at the main window's creation
// and at every device refresh, until none waits.
TEST_F(TdmLocalTest, DispositivoPendenteIndicado) {
    insereDispositivo("P1", "PENDENTE");
    hub->SetJanelaPrincipal(&janela);
    EXPECT_TRUE(hub->HasImeiPendente());
    TAcessoBD::getInstance().ExecutaSQL("update CLIENTE set SITUACAO = ?", {"LIBERADO"});
    hub->EventoDoBanco("CLIENTE");
    avanca(6000);
    EXPECT_TRUE(waitUntil([&] { return !hub->HasImeiPendente(); }));
}

// 99 sent events start no purge, 100 start one, and none starts while one runs.
TEST_F(TdmLocalTest, ExpurgoComCemEventosEnviados) {
    insereEventos(99, "T");
    insereEventos(5, "F");
    hub->AtualizarNumeroEventosEnviados();
    EXPECT_EQ(expurgo.inicios, 0);
    insereEventos(1, "T");
    hub->AtualizarNumeroEventosEnviados();
    EXPECT_EQ(expurgo.inicios, 1);
    EXPECT_EQ(hub->QuantidadeDeEventosTransferidos(), 1);
    expurgo.emExecucao = true;
    hub->AtualizarNumeroEventosEnviados();
    EXPECT_EQ(expurgo.inicios, 1);
}

// New events show the newest ones, newest first, the received count, and play
// the event sound as AVISO_CHEGADA_EVENTOS says.
TEST_F(TdmLocalTest, ChegadaDeEventos) {
    hub->SetJanelaPrincipal(&janela);
    insereEventos(7, "F");
    TConfiguracoes config = hub->GetConfig();
    config.setAviso_chegada_eventos("HAB");
    hub->SetConfig(config);
    hub->EventoDoBanco("EVENTOS");
    avanca(1000);
    ASSERT_EQ(janela.eventos.size(), 1);
    const TClientDataSet& eventos = janela.eventos[0];
    ASSERT_EQ(eventos.RecordCount(), 5);
    for (int i = 1; i < eventos.RecordCount(); ++i) EXPECT_GT(eventos.Inteiro(i - 1, "ID"), eventos.Inteiro(i, "ID"));
    EXPECT_EQ(janela.rotulos[TRotuloPrincipal::EventosRecebidos], "Nº de eventos recebidos: 7");
    EXPECT_EQ(som.registro, QStringList({"builtin:once"}));

    config.setAviso_chegada_eventos("FALHA");
    hub->SetConfig(config);
    hub->EventoDoBanco("EVENTOS");
    avanca(1000);
    EXPECT_EQ(som.registro.size(), 1);
}

// The report header is written over its row, or inserted when the row is
// missing; the logo's bytes come back unchanged.
TEST_F(TdmLocalTest, CabecalhoDoRelatorio) {
    EXPECT_EQ(hub->GetConfigCabecalhoRelatorio(),
              (TCabecalhoRelatorio{"NOME DA EMPRESA", "CIDADE", "(00) 0000-0000", {}}));
    const TCabecalhoRelatorio cabecalho{"Vigilância O'Brien", "São Paulo", "(11) 5555-0000",
                                        QByteArray("\x89PNG\x00\xff\x01", 7)};
    ASSERT_TRUE(hub->SetConfigRelatorio(cabecalho));
    EXPECT_EQ(hub->GetConfigCabecalhoRelatorio(), cabecalho);

    TAcessoBD::getInstance().ExecutaSQL("delete from CABECALHORELATORIO");
    EXPECT_EQ(hub->GetConfigCabecalhoRelatorio(), TCabecalhoRelatorio{});
    ASSERT_TRUE(hub->SetConfigRelatorio(cabecalho));
    EXPECT_EQ(hub->GetConfigCabecalhoRelatorio(), cabecalho);
    EXPECT_EQ(TAcessoBD::getInstance().ExecutaLeitura("select count(*) as N from CABECALHORELATORIO").Inteiro(0, "N"),
              1);
}

// The failure alarm writes the internet failure into STATUS, leaving the
// transmitter's flag as it is.
TEST_F(TdmLocalTest, AlarmeGravaFalhaInternet) {
    TAcessoBD::getInstance().ExecutaSQL("update STATUS set FALHA_COMUNICACAO = ?, FALHA_INTERNET = ?", {"T", "F"});
    hub->SetFalhas(TFalha::fInternet);
    hub->tmrAlarmeDeFalhaTimer();
    EXPECT_EQ(status("FALHA_INTERNET"), "T");
    EXPECT_EQ(hub->AlarmeDeFalhas().Estado(TIndicador::Internet).figura, TFigura::Falha);
    hub->UnSetFalhas(TFalha::fInternet);
    hub->tmrAlarmeDeFalhaTimer();
    EXPECT_EQ(status("FALHA_INTERNET"), "F");
    EXPECT_EQ(status("FALHA_COMUNICACAO"), "T");
}

// During the maintenance (no connection) a change waits, without an error
// box over the maintenance's window, and is written after it.
TEST_F(TdmLocalTest, FalhaInternetDuranteAManutencaoEsperaPeloFim) {
    hub->SetRealizandoBakupRestauracao(true);
    hub->GerenciarConexaoIBDatabase(false);
    hub->SetFalhas(TFalha::fInternet);
    hub->tmrAlarmeDeFalhaTimer();
    EXPECT_TRUE(mensagens.erros.isEmpty()) << mensagens.erros.join('\n').toStdString();
    ASSERT_TRUE(hub->GerenciarConexaoIBDatabase(true));
    hub->SetRealizandoBakupRestauracao(false);
    hub->tmrAlarmeDeFalhaTimer();
    EXPECT_EQ(status("FALHA_INTERNET"), "T");
}

// The receiver's programmer port, by the receiver's rule.
TEST_F(TdmLocalTest, PortaProgramador) {
    TConfiguracoes config = hub->GetConfig();
    config.setPorta(3000);
    hub->SetConfig(config);
    TConfigArquivoIni ini = hub->GetConfigArqIni();
    ini.PortaProgramador.clear();
    hub->SetConfigArqIni(ini);
    EXPECT_EQ(hub->PortaProgramador(), 3001);
    ini.PortaProgramador = "4100";
    hub->SetConfigArqIni(ini);
    EXPECT_EQ(hub->PortaProgramador(), 4100);
}

// A profile's access strings, looked up by its name as a value.
TEST_F(TdmLocalTest, StringsDeAcessoDoPerfil) {
    TAcessoBD::getInstance().ExecutaSQL(
        "insert into PERFIL (NOME, ACESSO, PERMISSAO_PROGRAMADOR, PERMISSAO_TELA_MONITORAR) values (?, ?, ?, ?)",
        {"O'Brien", "TFT", "FTF", "TTF"});
    EXPECT_EQ(hub->GeraStringAcessoDoPerfil("O'Brien", TCampoPerfil::ACESSO), "TFT");
    EXPECT_EQ(hub->GeraStringAcessoDoPerfil("O'Brien", TCampoPerfil::PERMISSAO_PROGRAMADOR), "FTF");
    EXPECT_EQ(hub->GeraStringAcessoDoPerfil("O'Brien", TCampoPerfil::PERMISSAO_TELA_MONITORAR), "TTF");
    EXPECT_EQ(hub->GeraStringAcessoDoPerfil("' or ''='", TCampoPerfil::ACESSO), "");
    EXPECT_TRUE(mensagens.erros.isEmpty()) << mensagens.erros.join("\n").toStdString();
}

// The device operations of the settings pages and the reports: every device
// on line set off line, the accounts in order, a device deleted by its key.
TEST_F(TdmLocalTest, OperacoesDeDispositivos) {
    insereDispositivo("P2", "LIBERADO", "ON-LINE");
    insereDispositivo("P1", "LIBERADO", "ON-LINE");
    insereDispositivo("P3", "LIBERADO", "OFF-LINE");
    TAcessoBD::getInstance().ExecutaSQL("update CLIENTE set FALHA_KEEP_ALIVE = ?", {"T"});
    ASSERT_TRUE(hub->DesconectaTodosDispositivos());
    const TClientDataSet linhas = TAcessoBD::getInstance().ExecutaLeitura(
        "select ID_PRODUTO, STATUS, FALHA_KEEP_ALIVE from CLIENTE order by ID_PRODUTO");
    const QStringList esperado[] = {{"P1", "OFF-LINE", "F"}, {"P2", "OFF-LINE", "F"}, {"P3", "OFF-LINE", "T"}};
    ASSERT_EQ(linhas.RecordCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((QStringList{linhas.Texto(i, "ID_PRODUTO"), linhas.Texto(i, "STATUS"),
                               linhas.Texto(i, "FALHA_KEEP_ALIVE")}),
                  esperado[i]);

    EXPECT_EQ(hub->GetClientAcounts(), QStringList({"P1", "P2", "P3"}));
    ASSERT_TRUE(hub->ApagarDispositivo("P2"));
    EXPECT_EQ(hub->GetClientAcounts(), QStringList({"P1", "P3"}));
}

// The link to the receiver shows as the service failure while it is down, and
// the failure alarm opens it again once the receiver is there.
TEST_F(TdmLocalTest, LigacaoAoReceptorPelaFalhaDeServico) {
    ServidorDeTeste receptor;
    ASSERT_TRUE(receptor.escuta());
    TConfiguracoes config = hub->GetConfig();
    config.setEndereco_IP_Servidor("127.0.0.1");
    config.setPorta(receptor.porta());
    hub->SetConfig(config);
    receptor.servidor.close();

    hub->ConfiguraClientSocket();
    ASSERT_TRUE(waitUntil([&] { return hub->HasFalhaServico(); }));
    ASSERT_TRUE(receptor.escuta(quint16(config.Porta())));
    ASSERT_TRUE(waitUntil([&] {
        hub->tmrAlarmeDeFalhaTimer();
        return !hub->HasFalhaServico();
    }));
    ASSERT_TRUE(waitUntil([&] { return !receptor.conexoes.empty() && !receptor.ultima().mensagens.isEmpty(); }));
    EXPECT_EQ(receptor.ultima().mensagens.first(), "<");

    receptor.ultima().socket->disconnectFromHost();
    EXPECT_TRUE(waitUntil([&] { return hub->HasFalhaServico(); }));
    EXPECT_TRUE(mensagens.erros.isEmpty());
}

TEST_F(TdmLocalTest, LiberarTodosDispositivosPendentes) {
    hub->SetJanelaPrincipal(&janela);
    insereDispositivo("P1", "PENDENTE");
    insereDispositivo("P2", "BLOQUEADO");
    hub->VerificaExistenciaDispositivoPedente();
    ASSERT_TRUE(hub->HasImeiPendente());
    ASSERT_TRUE(hub->LiberarTodosDispositivosPendentes());
    const auto situacoes = TAcessoBD::getInstance().ExecutaLeitura("select SITUACAO from CLIENTE order by ID_PRODUTO");
    EXPECT_EQ(situacoes.Texto(0, "SITUACAO"), "LIBERADO");
    EXPECT_EQ(situacoes.Texto(1, "SITUACAO"), "BLOQUEADO");
    EXPECT_TRUE(waitUntil([&] { return !hub->HasImeiPendente() && !janela.dispositivos.isEmpty(); }));
    EXPECT_TRUE(mensagens.erros.isEmpty());
}

// The reload that device changes ask for reads on its worker: the window's
// thread goes on at once. When the operator chooses another view meanwhile,
// the reload's rows of the old view are not shown over it; its counts are.
TEST_F(TdmLocalTest, RecargaDosDispositivosNaoSobrepoeAVisaoEscolhida) {
    insereDispositivo("P1", "LIBERADO", "ON-LINE");
    insereDispositivo("P2", "LIBERADO", "OFF-LINE");
    hub->SetJanelaPrincipal(&janela);
    hub->AtualizaControleDeDispositivos();
    EXPECT_TRUE(janela.dispositivos.isEmpty());
    hub->LerVisaoDeDados({FiltroTodos, "ON-LINE", FiltroTodos}, {});
    ASSERT_TRUE(waitUntil([&] { return janela.rotulos.contains(TRotuloPrincipal::TotalClientes); }));
    EXPECT_EQ(janela.rotulos[TRotuloPrincipal::TotalClientes], "Total de clientes: 2");
    ASSERT_EQ(janela.dispositivos.size(), 1);
    EXPECT_EQ(janela.dispositivos[0].RecordCount(), 1);
    EXPECT_EQ(janela.dispositivos[0].Texto(0, "ID_PRODUTO"), "P1");
}

// A device filter or search that cannot read the database says "Erro 2".
TEST_F(TdmLocalTest, FiltroSemBancoMostraErro2) {
    hub->SetJanelaPrincipal(&janela);
    ASSERT_TRUE(mensagens.erros.isEmpty());
    hub->GerenciarConexaoIBDatabase(false);
    hub->LerVisaoDeDados({FiltroTodos, "ON-LINE", FiltroTodos}, "abc");
    EXPECT_EQ(mensagens.erros, QStringList{"Erro 2: Falha ao acessar banco de dados, finalize o software."});
    EXPECT_TRUE(janela.dispositivos.isEmpty());
}
