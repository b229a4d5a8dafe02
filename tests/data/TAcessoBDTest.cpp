/*
 * Runs the database access object against a test database, once over Qt's connection and once over
 * a TSessaoFirebird session, so both must give the same results. The fixture creates T_TESTE,
 * which the cases reach through a TDao or plain SQL. Errors are injected by replacing the executor
 * that statements pass through, while real lock conflicts and events come from a second process.
 * The cases without the fixture work on the singleton alone and free it themselves.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QSqlQuery>

#include "data/TAcessoBD.h"
#include "data/TDao.h"
#include "data/TSessaoFirebird.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

using namespace dados;

using testsupport::TestDatabase;

namespace {

// Fails the first `falhas` executions with the given database error text.
class ExecutorQueFalha : public TExecutorSQL {
public:
    // falhas is the number of failing calls left: with 5, calls 1 to 5 throw and call 6 is the
    // first to reach the real executor.
    ExecutorQueFalha(int falhas, QString texto) : m_falhas(falhas), m_texto(std::move(texto)) {}
    void executa(const QString& sql, const std::function<void()>& roda) override {
        ++chamadas;
        // Thrown without calling roda, so a failing attempt sends nothing to the database from
        // here.
        if (m_falhas-- > 0) throw EErroBancoDados(QSqlError("driver", m_texto, QSqlError::StatementError));
        return TExecutorSQL::executa(sql, roda);
    }
    // Counts failed and passed calls alike, which makes it the number of attempts.
    int chamadas = 0;

private:
    int m_falhas;
    QString m_texto;
};

// Every case runs on both connections the access object can sit on.
enum class Conexao { Qt, Firebird };

class AcessoBDTest : public ::testing::TestWithParam<Conexao> {
protected:
    // The access object is a singleton, so its connection is chosen before anything else; the
    // create table below already runs through it.
    void SetUp() override {
        if (GetParam() == Conexao::Qt)
            db.useForAccessObject();
        else
            acesso().setSessao(std::make_unique<TSessaoFirebird>(db.path(), TCredenciaisBD{"SYSDBA", "test"}));
        acesso().ExecutaSQL("create table T_TESTE (ID integer not null primary key, TEXTO varchar(40))");
    }
    static TAcessoBD& acesso() { return TAcessoBD::getInstance(); }
    // Reads through the access object itself, so inside an open transaction it also counts rows
    // not yet committed.
    static int contagem() { return acesso().ExecutaLeitura("select count(*) as N from T_TESTE").Inteiro(0, "N"); }

    TestDatabase db;
    TDao dao{"T_TESTE"};
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Conexoes, AcessoBDTest, ::testing::Values(Conexao::Qt, Conexao::Firebird),
                         [](const auto& info) { return info.param == Conexao::Qt ? "Qt" : "Firebird"; });

TEST_P(AcessoBDTest, BoundValuesAreStoredExactly) {
    QString texto = "a'b\"c; drop table T_TESTE; --";
    // Adds 0x80, 0x9F, 0xBE, 0xDD and 0xFC from the upper half of the eight-bit range. With the 29
    // characters above that makes 34, which fits varchar(40).
    for (int c = 0x80; c <= 0xFF; c += 0x1F) texto += QChar(c);
    dao.criar({"ID", "TEXTO"}, {1, texto});
    const TClientDataSet lido = dao.lerPorId("ID = ?", {1});
    ASSERT_EQ(lido.RecordCount(), 1);
    // Asked for in lower case: field names match in any case, while an unknown name throws instead
    // of reading as empty.
    EXPECT_EQ(lido.Texto(0, "texto"), texto);
    EXPECT_EQ(lido.Inteiro(0, "ID"), 1);
    EXPECT_THROW(lido.Texto(0, "NAO_EXISTE"), ECampoInexistente);
}

TEST_P(AcessoBDTest, UpdateAndDeleteAnswerRowsChanged) {
    dao.criar({"ID", "TEXTO"}, {1, "um"});
    dao.criar({"ID", "TEXTO"}, {2, "dois"});
    EXPECT_EQ(dao.atualizar({"TEXTO"}, {"novo"}, "ID = ?", {2}), 1);
    // Without a condition the update covers the whole table, here both rows; an empty condition
    // does the same for apagar below.
    EXPECT_EQ(dao.atualizar({"TEXTO"}, {"todos"}), 2);
    EXPECT_EQ(dao.apagar("ID = ?", {9}), 0);
    EXPECT_EQ(dao.apagar(""), 2);
    EXPECT_TRUE(dao.lerPorId("").IsEmpty());
}

namespace {
// Qt takes a plain function pointer as message handler, which can capture nothing, so the list
// lives at namespace level.
QStringList avisosDoDriver;
void guardaAviso(QtMsgType, const QMessageLogContext&, const QString& texto) { avisosDoDriver << texto; }
}  // namespace

// A statement that defines the schema changes no rows: it answers 0 and the
// driver is not asked (asking makes it print a warning at every upgrade).
TEST_P(AcessoBDTest, SchemaStatementsAnswerNoRowsWithoutDriverWarnings) {
    // The runs over both connections share this list, so it is emptied first.
    avisosDoDriver.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(guardaAviso);
    // The leading blanks and mixed case check that the statement is still recognised as a schema
    // change.
    const int linhas = acesso().ExecutaSQL("  ALTER table T_TESTE add EXTRA integer");
    const int inseridas = acesso().ExecutaSQL("Insert into T_TESTE (ID, EXTRA) values (1, 2)");
    qInstallMessageHandler(anterior);
    EXPECT_EQ(linhas, 0);
    EXPECT_EQ(inseridas, 1);
    EXPECT_EQ(avisosDoDriver, QStringList());
}

TEST_P(AcessoBDTest, DeadlockIsRetriedUntilItSucceeds) {
    auto executor = std::make_unique<ExecutorQueFalha>(5, "deadlock\nupdate conflicts with concurrent update");
    // Ownership moves to the access object on the next line, so this pointer may be used only
    // while that executor stays installed.
    auto* visto = executor.get();
    acesso().setExecutor(std::move(executor));
    dao.criar({"ID", "TEXTO"}, {1, "x"});
    // Five failed calls plus the one that succeeds. The single row shows that the failed ones left
    // nothing behind.
    EXPECT_EQ(visto->chamadas, 6);
    EXPECT_EQ(contagem(), 1);
}

TEST_P(AcessoBDTest, DeadlockPastTheLimitIsAnErrorNotASuccess) {
    // Spelled in another case than above, as the error is recognised whatever its case.
    auto executor = std::make_unique<ExecutorQueFalha>(1000, "DeadLock");
    auto* visto = executor.get();
    acesso().setExecutor(std::move(executor));
    EXPECT_THROW(dao.criar({"ID", "TEXTO"}, {1, "x"}), EErroBancoDados);
    EXPECT_EQ(visto->chamadas, TAcessoBD::MaxTentativas);
    // Puts a working executor back so that the count does not meet the failures still pending;
    // visto is not used after this.
    acesso().setExecutor(std::make_unique<TExecutorSQL>());
    EXPECT_EQ(contagem(), 0);
}

TEST_P(AcessoBDTest, OtherErrorsAreNotRetriedAndRollBackTheTransaction) {
    dao.criar({"ID", "TEXTO"}, {1, "x"});
    // A primary-key violation is final: the first insert of the transaction is undone too.
    EXPECT_THROW(acesso().EmTransacao([&] {
        dao.criar({"ID", "TEXTO"}, {2, "y"});
        dao.criar({"ID", "TEXTO"}, {1, "dup"});
    }),
                 EErroBancoDados);
    EXPECT_EQ(contagem(), 1);
    // No transaction may stay open after the error, or the next statements would join one already
    // given up.
    EXPECT_FALSE(acesso().EmTransacaoAberta());

    auto executor = std::make_unique<ExecutorQueFalha>(1, "violation of PRIMARY or UNIQUE KEY constraint \"PK_T\"");
    auto* visto = executor.get();
    acesso().setExecutor(std::move(executor));
    EXPECT_THROW(dao.criar({"ID", "TEXTO"}, {3, "z"}), EErroBancoDados);
    // The text names no deadlock, so there is no second attempt.
    EXPECT_EQ(visto->chamadas, 1);
}

TEST_P(AcessoBDTest, StatementsOfOneTransactionShareItsCommitAndPreparedStatements) {
    acesso().EmTransacao([&] {
        // The same insert runs 30 times here, three times below in transactions of its own and
        // once in an explicit one: 30 + 3 + 1 = 34.
        for (int id = 1; id <= 30; ++id) dao.criar({"ID", "TEXTO"}, {id, QString::number(id)});
        EXPECT_EQ(contagem(), 30);  // its own writes are visible inside
    });
    // Whether prepared statements outlive their transaction is the
    // connection's business: the next transactions run them either way.
    for (int id = 31; id <= 33; ++id) dao.criar({"ID", "TEXTO"}, {id, "x"});
    acesso().EmTransacao([&] { dao.criar({"ID", "TEXTO"}, {34, "y"}); });
    EXPECT_EQ(contagem(), 34);
}

TEST_P(AcessoBDTest, ReadsSeeWhatOtherConnectionsCommittedSince) {
    EXPECT_EQ(contagem(), 0);
    QSqlDatabase outra = db.open("other");
    // Outside an explicit transaction Qt commits each statement by itself, so the row is committed
    // here and the next count must not answer from an older snapshot.
    QSqlQuery(outra).exec("insert into T_TESTE (ID, TEXTO) values (7, 'outra')");
    EXPECT_EQ(contagem(), 1);
}

TEST_P(AcessoBDTest, LockHeldByAnotherProcessIsWaitedForAndRetried) {
    dao.criar({"ID", "TEXTO"}, {1, "original"});
    QProcess outro;
    outro.start(testsupport::programDir() + "/veltracom_sqlrunner",
                {db.path(), "500", "update T_TESTE set TEXTO = 'do outro' where ID = 1"});
    // Waits until the helper holds its change. If our update started at once it could run first
    // and meet no conflict.
    ASSERT_TRUE(outro.waitForReadyRead(10000)) << outro.readAllStandardError().toStdString();
    ASSERT_EQ(outro.readAllStandardOutput().trimmed(), "ready");
    // Blocks on the other process's lock; its commit makes this a conflict, retried.
    EXPECT_EQ(dao.atualizar({"TEXTO"}, {"nosso"}, "ID = ?", {1}), 1);
    ASSERT_TRUE(outro.waitForFinished(10000));
    EXPECT_EQ(outro.exitCode(), 0);
    // Our update is retried after the other commit, so it is the last write and wins.
    EXPECT_EQ(dao.lerPorId("ID = ?", {1}).Texto(0, "TEXTO"), "nosso");
}

TEST_P(AcessoBDTest, DatabaseEventPostedByAnotherProcessArrives) {
    if (GetParam() != Conexao::Qt) GTEST_SKIP() << "database events come through Qt's driver";
    // Firebird delivers a posted event when the transaction that posted it commits, so the
    // helper's insert has to be committed for it to arrive.
    acesso().ExecutaSQL("create trigger T_TESTE_AI for T_TESTE after insert as begin post_event 'FALHA DE PC'; end");
    QSqlDriver* driver = acesso().ComponenteDataBase().driver();
    ASSERT_TRUE(driver->subscribeToNotification("FALHA DE PC"));
    QSignalSpy recebidos(driver, &QSqlDriver::notification);
    QProcess outro;
    outro.start(testsupport::programDir() + "/veltracom_sqlrunner",
                {db.path(), "0", "insert into T_TESTE (ID, TEXTO) values (1, 'x')"});
    ASSERT_TRUE(outro.waitForFinished(10000));
    ASSERT_EQ(outro.exitCode(), 0) << outro.readAllStandardError().toStdString();
    ASSERT_TRUE(recebidos.wait(10000));
    EXPECT_EQ(recebidos.first().at(0).toString(), "FALHA DE PC");
    driver->unsubscribeFromNotification("FALHA DE PC");
}

TEST(AcessoBD, UnsupportedOrClosedConnectionIsRefused) {
    // A default-constructed QSqlDatabase is invalid, so a write and a read must both throw.
    TAcessoBD::getInstance().setComponenteDataBase(QSqlDatabase());
    try {
        TAcessoBD::getInstance().ExecutaSQL("delete from T");
        FAIL();
    } catch (const EDriverSuppor& e) {
        EXPECT_STREQ(e.what(), "Driver de conexão não suportado!");
    }
    EXPECT_THROW(TAcessoBD::getInstance().ExecutaLeitura("select 1 from rdb$database"), EDriverSuppor);
    TAcessoBD::FreeInstance();
}

TEST(AcessoBD, IsReachedOnlyThroughGetInstance) {
    try {
        // Direct construction compiles but throws at run time.
        TAcessoBD direto;
        FAIL();
    } catch (const EAcessoDireto& e) {
        EXPECT_STREQ(e.what(), "Acesse esta classe através do método GetInstance");
    }
    TAcessoBD* primeiro = &TAcessoBD::getInstance();
    EXPECT_EQ(primeiro, &TAcessoBD::getInstance());
    TAcessoBD::FreeInstance();
    EXPECT_FALSE(TAcessoBD::hasInstance());
}

TEST_P(AcessoBDTest, ActionsAfterCommitRunOnlyForACommittedTransaction) {
    QStringList feitas;
    // With no transaction open there is no commit to wait for, so the action runs at once.
    acesso().AposConfirmar([&] { feitas << "fora"; });
    acesso().EmTransacao([&] {
        dao.criar({"ID", "TEXTO"}, {1, "x"});
        acesso().AposConfirmar([&] { feitas << "confirmada"; });
        EXPECT_EQ(feitas, QStringList{"fora"});  // not before the commit
    });
    EXPECT_THROW(acesso().EmTransacao([&] {
        acesso().AposConfirmar([&] { feitas << "desfeita"; });
        // The duplicate key undoes the transaction and drops its action, so "desfeita" never
        // appears in the list.
        dao.criar({"ID", "TEXTO"}, {1, "dup"});
    }),
                 EErroBancoDados);
    // A deadlock runs the work again: only the last attempt's actions run.
    acesso().setExecutor(std::make_unique<ExecutorQueFalha>(2, "deadlock"));
    // The work runs three times, two deadlocks and then the commit, and registers its action each
    // time, yet "tentativa" appears once.
    acesso().EmTransacao([&] {
        acesso().AposConfirmar([&] { feitas << "tentativa"; });
        dao.criar({"ID", "TEXTO"}, {2, "y"});
    });
    EXPECT_EQ(feitas, (QStringList{"fora", "confirmada", "tentativa"}));
}
