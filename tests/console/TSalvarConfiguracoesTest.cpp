/*
 * Runs TSalvarConfiguracoes against a test database and a config.ini in a test folder, and checks
 * what it leaves in the rows, the file, the hub and the recorded messages. A test calls abreHub,
 * which builds the hub and fills the pages from it, then edits fields of paginas and calls Salvar.
 * The small readers of the fixture query the database again, so a stored value can be told apart
 * from the copy the hub holds. The cases are a full save, a port change refused and then accepted,
 * and a write that fails part of the way.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>

#include "MensagensGravadas.h"
#include "RecordingSoundPlayer.h"
#include "console/TSalvarConfiguracoes.h"
#include "data/TConfigArquivoIniDAO.h"
#include "platform/EnvironmentVariables.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

using namespace console;
using namespace dados;

namespace {

class TSalvarConfiguracoesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The prefix is 12 hex digits of a new UUID and a dash, which keeps this test's bus names
        // apart from those of programs running beside it. It has to be set before abreHub builds
        // the hub.
        qputenv(platform::env::kBusPrefix.name, QUuid::createUuid().toString(QUuid::Id128).left(12).toLatin1() + "-");
        pasta.addConfigLine("PORTA_PROGRAMADOR=5000");
        pasta.addConfigLine("CHAVE_DESCONHECIDA=fica");
        pasta.addConfigLine("[PORTAS_SERIAIS]");
        pasta.addConfigLine("COM3=/dev/pts/9");
    }
    void TearDown() override {
        // Ends the hub while the bus prefix is still set; left to the fixture's destructor, it
        // would go only after TearDown had removed the prefix.
        hub.reset();
        qunsetenv(platform::env::kBusPrefix.name);
    }
    // Called by the tests and not by SetUp, so that LinhaQueFalhaNadaMuda can create its trigger
    // before the hub opens the database.
    void abreHub() {
        hub = std::make_unique<TdmLocal>(TConfigArquivoIniDAO::getInstance().LerArquivoINI(),
                                         TCredenciaisBD{"SYSDBA", "test"}, mensagens, som, servicos);
        ASSERT_TRUE(hub->DataModuleCreate());
        ASSERT_TRUE(hub->LerConfiguracoes());
        // The pages start from the hub's own values, so a test sets just the fields it is about.
        paginas.Carrega(hub->GetConfig(), hub->GetMonit(), hub->GetEventosInternos(), hub->GetConfigArqIni(),
                        hub->GetConfigCabecalhoRelatorio(), {"1", "3"}, "/sons/");
    }
    // The rows as stored now.
    TConfiguracoes config() { return *TConfiguracoesAction::getInstance().lerPorId({}); }
    // Returns a copy, so a value taken before a save can be compared with the row after it.
    TMonitoramento monit() { return *TMonitoramentoAction::getInstance().lerPorId({}); }
    QString status(const QString& id) {
        return TAcessoBD::getInstance()
            .ExecutaLeitura("select STATUS from CLIENTE where ID_PRODUTO = ?", {id})
            .Texto(0, "STATUS");
    }
    // Gives the port change a device to set off line; the id serves as the account too.
    void insereOnLine(const QString& id) {
        TAcessoBD::getInstance().ExecutaSQL(
            "insert into CLIENTE (ID_PRODUTO, CONTA_A, SITUACAO, STATUS) values (?, ?, ?, ?)",
            {id, id, "LIBERADO", "ON-LINE"});
    }

    // Members are built in this order and destroyed in reverse: pasta needs db, servicos needs
    // pastaProgramas, and hub comes after the objects it is given.
    testsupport::TestDatabase db;
    testsupport::TestFolder pasta{db};
    MensagensGravadas mensagens;
    RecordingSoundPlayer som;
    QTemporaryDir pastaProgramas;
    TServicos servicos{pastaProgramas.path() + "/"};
    std::unique_ptr<TdmLocal> hub;
    TPaginasConfiguracao paginas;
};

}  // namespace

// The three rows, config.ini (its other keys and sections untouched) and the
// report header, whose 70-character name is stored as its first 60.
TEST_F(TSalvarConfiguracoesTest, GravaLinhasArquivoECabecalho) {
    abreHub();
    // Choice 2 is stored as "FALHA"; NovaPortaPergunta takes choice 1, stored as "HAB".
    paginas.notificacao = 2;
    paginas.paridade = 2;  // "ÍMPAR"
    // Each flag becomes one letter, in order: true at positions 1 and 5, counted from 0, gives
    // "FTFFFTF".
    paginas.diasManutencao = {false, true, false, false, false, true, false};
    paginas.Texto(TCampo::PrimeiroCodigo) = "1999";
    paginas.numEventos = 321;
    // The tail has another letter, so a cut at the wrong place or from the wrong end would show.
    const QString nome70 = QString(60, 'N') + QString(10, 'x');
    paginas.Texto(TCampo::Nome) = nome70;
    ASSERT_TRUE(TSalvarConfiguracoes(*hub, mensagens).Salvar(paginas));

    EXPECT_TRUE(mensagens.perguntas.isEmpty());  // same port: no question
    // A notice, not an error: the information icon.
    EXPECT_EQ(mensagens.avisos, QStringList{TSalvarConfiguracoes::AvisoReinicio});
    EXPECT_TRUE(mensagens.erros.isEmpty());
    EXPECT_EQ(config().Aviso_chegada_eventos(), "FALHA");
    EXPECT_EQ(config().Dias_Mant(), "FTFFFTF");
    EXPECT_EQ(monit().paridade(), TParity::ptOdd);
    EXPECT_EQ(monit().Caractere_Resposta(), QString(QChar(6)));
    EXPECT_EQ(TEventosInternosAction::getInstance().lerPorId({})->Codigo(TTipoEventoInterno::Falha_Keep_Alive), "1999");
    // The hub's copies must follow the save as well, not just the rows.
    EXPECT_EQ(hub->GetConfig().Aviso_chegada_eventos(), "FALHA");
    EXPECT_EQ(hub->GetConfigCabecalhoRelatorio().Nome, QString(60, 'N'));

    QFile arquivo(pasta.path() + "config.ini");
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString ini = QString::fromLatin1(arquivo.readAll());
    // Num_Eventos carries the 321 set above; the last three are lines that SetUp put into the
    // file.
    for (const char* linha : {"Num_Eventos=321", "Som_Evento=EVENT", "Som_Falha=ALERT", "PORTA_PROGRAMADOR=5000",
                              "CHAVE_DESCONHECIDA=fica", "COM3=/dev/pts/9"})
        EXPECT_TRUE(ini.contains(linha)) << linha << "\n" << ini.toStdString();
    EXPECT_TRUE(ini.contains("PATH_DB=" + db.folder()));
}

// A new port asks first: "Não" keeps the stored one (the rest is saved),
// "Sim" stores it and sets every on-line device off line.
TEST_F(TSalvarConfiguracoesTest, NovaPortaPergunta) {
    abreHub();
    insereOnLine("P1");
    const int porta = hub->GetConfig().Porta();
    paginas.Texto(TCampo::PortaIP) = QString::number(porta + 7);
    paginas.notificacao = 1;
    // Queues "Não" for the one question of the first save. Refusing the port is no failure: Salvar
    // still returns true and the choice 1 is stored.
    mensagens.respostas << false;
    ASSERT_TRUE(TSalvarConfiguracoes(*hub, mensagens).Salvar(paginas));
    EXPECT_EQ(mensagens.perguntas, QStringList{TSalvarConfiguracoes::PerguntaPorta});
    // The refused number is also replaced on the page by the stored one.
    EXPECT_EQ(paginas.Texto(TCampo::PortaIP), QString::number(porta));
    EXPECT_EQ(config().Porta(), porta);
    EXPECT_EQ(config().Aviso_chegada_eventos(), "HAB");
    EXPECT_EQ(status("P1"), "ON-LINE");

    // The page has to be given the new port again, as the refusal put the old one back. No answer
    // is queued this time, and the expected result shows that the recorder then answers yes.
    paginas.Texto(TCampo::PortaIP) = QString::number(porta + 7);
    ASSERT_TRUE(TSalvarConfiguracoes(*hub, mensagens).Salvar(paginas));
    EXPECT_EQ(config().Porta(), porta + 7);
    EXPECT_EQ(hub->GetConfig().Porta(), porta + 7);
    EXPECT_EQ(status("P1"), "OFF-LINE");
}

// A row that cannot be written leaves all three rows, the hub's copies and the
// devices as they were, and says so.
TEST_F(TSalvarConfiguracoesTest, LinhaQueFalhaNadaMuda) {
    {
        // The trigger is made through a connection of its own, closed before the hub opens the
        // database. It puts a text too long for CONTA into every update of EVENTOS_INTERNOS, so
        // that row's write fails.
        QSqlDatabase ddl = db.open("ddl");
        QSqlQuery q(ddl);
        ASSERT_TRUE(
            q.exec("create trigger FALHA_TESTE for EVENTOS_INTERNOS before update as "
                   "begin new.CONTA = 'longa demais para a coluna'; end"))
            << q.lastError().text().toStdString();
        ddl.close();
    }
    abreHub();
    insereOnLine("P1");
    const TConfiguracoes antes = config();
    const TMonitoramento monitAntes = monit();
    // Port and parity belong to the two other rows, whose writes the trigger does not touch. If
    // they keep their old values, it is because the three rows are stored together or not at all.
    paginas.Texto(TCampo::PortaIP) = QString::number(antes.Porta() + 1);
    paginas.notificacao = 2;
    paginas.paridade = 1;
    EXPECT_FALSE(TSalvarConfiguracoes(*hub, mensagens).Salvar(paginas));
    EXPECT_EQ(config().Porta(), antes.Porta());
    EXPECT_EQ(config().Aviso_chegada_eventos(), antes.Aviso_chegada_eventos());
    EXPECT_EQ(monit().paridade(), monitAntes.paridade());
    EXPECT_EQ(hub->GetConfig().Porta(), antes.Porta());
    EXPECT_EQ(hub->GetMonit().paridade(), monitAntes.paridade());
    // The port question was answered yes by default, yet the device stays on line because the new
    // port was not stored.
    EXPECT_EQ(status("P1"), "ON-LINE");
    ASSERT_EQ(mensagens.erros.size(), 1);
    EXPECT_TRUE(mensagens.erros[0].startsWith("Erro ao gravar as configurações; nada foi alterado"))
        << mensagens.erros[0].toStdString();
}
