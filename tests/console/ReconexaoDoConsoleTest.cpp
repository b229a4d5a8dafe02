// The console's data hub on a Firebird server of the test's own, which stops
// and starts again while the console runs: the console comes back by itself.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include "JanelaGravada.h"
#include "MensagensGravadas.h"
#include "RecordingSoundPlayer.h"
#include "console/TdmLocal.h"
#include "platform/EnvironmentVariables.h"
#include "support/ServidorFirebird.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

using namespace console;
using namespace dados;
using testsupport::waitUntil;

namespace {

constexpr int EsperaMs = 30000;  // a server's stop, start and the reconnection's back-off

class ReconexaoDoConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv(platform::env::kBusPrefix.name, QUuid::createUuid().toString(QUuid::Id128).left(12).toLatin1() + "-");
        servidor.inicia();
        TConfigArquivoIni config(db.folder());
        config.DB_IP = "127.0.0.1";
        config.DB_Porta = QString::number(servidor.porta());
        hub = std::make_unique<TdmLocal>(config, TCredenciaisBD{"SYSDBA", "test"}, mensagens, som, servicos);
        ASSERT_TRUE(hub->DataModuleCreate());
        ASSERT_TRUE(hub->LerConfiguracoes());
    }
    void TearDown() override {
        hub.reset();
        qunsetenv(platform::env::kBusPrefix.name);
    }

    // Another program's statement, on a connection of its own through the server.
    void outroPrograma(const QString& sql) {
        QSqlDatabase banco = servidor.abre(db.path(), "outro");
        ASSERT_TRUE(banco.isOpen()) << banco.lastError().text().toStdString();
        QSqlQuery q(banco);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        q.finish();
        banco.close();
        banco = QSqlDatabase();
        QSqlDatabase::removeDatabase("outro");
    }
    // Whether the newest event the events grid shows is of that account.
    bool ultimoEventoDaConta(const QString& conta) const {
        return !janela.eventos.isEmpty() && janela.eventos.last().RecordCount() > 0 &&
               janela.eventos.last().Texto(0, "CONTA") == conta;
    }
    TFigura indicadorDoBanco() {
        hub->tmrAlarmeDeFalhaTimer();
        return hub->AlarmeDeFalhas().Estado(TIndicador::BancoDados).figura;
    }

    testsupport::ServidorFirebird servidor;
    testsupport::TestDatabase db;
    MensagensGravadas mensagens;
    RecordingSoundPlayer som;
    QTemporaryDir pastaProgramas;  // holds no program: starting one starts nothing
    TServicos servicos{pastaProgramas.path() + "/"};
    JanelaGravada janela;
    std::unique_ptr<TdmLocal> hub;
};

}  // namespace

// Logged in and idle, the console learns of the server's stop from its event
// subscription, with no read of its own: the database indicator fails and the
// reads meanwhile show no box. Once the server is back, the console reconnects
// by itself, subscribes its events again and reloads its lists: an event and
// a device stored after the return appear.
TEST_F(ReconexaoDoConsoleTest, ServerStoppedAndStartedTheConsoleResumesByItself) {
    ASSERT_TRUE(hub->RegistraEventosDoBanco());
    hub->SetJanelaPrincipal(&janela);
    outroPrograma("insert into EVENTOS (CONTA, EVENTO) values ('1111', 'E130')");
    ASSERT_TRUE(waitUntil([&] { return ultimoEventoDaConta("1111"); }));
    EXPECT_EQ(indicadorDoBanco(), TFigura::Ok);

    servidor.para();
    ASSERT_TRUE(waitUntil([&] { return hub->BancoAusente(); }, EsperaMs)) << "the loss went unnoticed";
    EXPECT_EQ(indicadorDoBanco(), TFigura::Falha);
    hub->RecarregaListas();
    hub->LerVisaoDeDados({"TODOS", "TODOS", "TODOS"}, {});
    EXPECT_EQ(hub->GetClientAcounts(), QStringList());

    servidor.inicia();
    ASSERT_TRUE(waitUntil([&] { return !hub->BancoAusente(); }, EsperaMs)) << "the console did not reconnect";
    EXPECT_EQ(indicadorDoBanco(), TFigura::Ok);
    EXPECT_TRUE(hub->EventosRegistrados());

    outroPrograma("insert into EVENTOS (CONTA, EVENTO) values ('2222', 'E130')");
    EXPECT_TRUE(waitUntil([&] { return ultimoEventoDaConta("2222"); }, EsperaMs))
        << "the events stored after the return did not appear";
    const qsizetype listas = janela.dispositivos.size();
    outroPrograma("insert into CLIENTE (ID_PRODUTO, CONTA_A, SITUACAO) values ('P9', '0009', 'LIBERADO')");
    EXPECT_TRUE(waitUntil(
        [&] {
            return janela.dispositivos.size() > listas && janela.dispositivos.last().RecordCount() == 1 &&
                   janela.dispositivos.last().Texto(0, "ID_PRODUTO") == "P9";
        },
        EsperaMs))
        << "the device stored after the return did not appear";
    EXPECT_TRUE(mensagens.erros.isEmpty()) << mensagens.erros.join("\n").toStdString();
}

// Before any subscription, a read finds the connection lost: no box, the
// indicator fails, and the lists are read again once the server is back.
TEST_F(ReconexaoDoConsoleTest, AReadThatFindsTheConnectionLostShowsNoBoxAndTheListsComeBack) {
    hub->SetJanelaPrincipal(&janela);
    servidor.para();
    hub->RecarregaListas();
    EXPECT_TRUE(hub->BancoAusente());
    EXPECT_EQ(indicadorDoBanco(), TFigura::Falha);
    const qsizetype leituras = janela.eventos.size();

    servidor.inicia();
    ASSERT_TRUE(waitUntil([&] { return !hub->BancoAusente(); }, EsperaMs)) << "the console did not reconnect";
    EXPECT_GT(janela.eventos.size(), leituras) << "the lists were not read again";
    EXPECT_FALSE(hub->EventosRegistrados());  // a login subscribes them
    EXPECT_TRUE(mensagens.erros.isEmpty()) << mensagens.erros.join("\n").toStdString();
}

// The server killed, as a crash does: its guard starts it again within
// seconds, and the console finds it back by itself.
TEST_F(ReconexaoDoConsoleTest, AServerKilledAndRestartedByItsGuardIsFoundBack) {
    ASSERT_TRUE(hub->RegistraEventosDoBanco());
    hub->SetJanelaPrincipal(&janela);
    servidor.mata();
    EXPECT_TRUE(waitUntil([&] { return hub->BancoAusente(); }, EsperaMs)) << "the loss went unnoticed";
    ASSERT_TRUE(waitUntil([&] { return !hub->BancoAusente(); }, EsperaMs)) << "the console did not reconnect";
    outroPrograma("insert into EVENTOS (CONTA, EVENTO) values ('3333', 'E130')");
    EXPECT_TRUE(waitUntil([&] { return ultimoEventoDaConta("3333"); }, EsperaMs));
    EXPECT_TRUE(mensagens.erros.isEmpty()) << mensagens.erros.join("\n").toStdString();
}
