// The connection over the Firebird client library against Qt's driver: the
// same rows stored and read, statements prepared once per connection, and the
// errors classified the same way.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QThread>
#include <atomic>
#include <latch>
#include <thread>

#include "data/ConexaoBD.h"
#include "data/TAcessoBD.h"
#include "data/TSessaoFirebird.h"
#include "support/TestDatabase.h"

using namespace dados;

using testsupport::TestDatabase;

namespace {

const TCredenciaisBD Credenciais{"SYSDBA", "test"};

class SessaoFirebirdTest : public ::testing::Test {
protected:
    SessaoFirebirdTest()
        : pelaQt(db.open("qt")),
          sessao(new TSessaoFirebird(db.path(), Credenciais)),
          peloCliente(std::unique_ptr<TSessaoBD>(sessao)) {
        pelaQt.ExecutaSQL(
            "create table T (ID integer not null primary key, V varchar(10), S smallint, I integer, B bigint, "
            "TS timestamp)");
    }

    TestDatabase db;
    TAcessoBD pelaQt;
    TSessaoFirebird* sessao;  // peloCliente's
    TAcessoBD peloCliente;
};

// Runs each statement, counting them; records whether each failure was a
// deadlock.
class ExecutorContado : public TExecutorSQL {
public:
    void executa(const QString& sql, const std::function<void()>& roda) override {
        ++execucoes;
        try {
            TExecutorSQL::executa(sql, roda);
        } catch (const EErroBancoDados& e) {
            deadlocks << e.ehDeadlock();
            throw;
        }
    }
    int execucoes = 0;
    QList<bool> deadlocks;
};

}  // namespace

// Each row is written through both connections and read back through both:
// the rows are the same, and so is what each connection reads of them.
TEST_F(SessaoFirebirdTest, RowsAreStoredAndReadAsQtsDriverDoes) {
    const QDateTime comMs(QDate(2024, 2, 29), QTime(23, 59, 58, 765));
    const QList<QVariantList> casos = {
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {QString(), QString(), QVariant(), QVariant(), QDateTime()},  // null text, invalid date: NULL
        {QString::fromLatin1("\x01\x7f\x80\xa0\xe9\xff"), 1, 2, Q_INT64_C(1) << 40, comMs},
        {QString(""), -1, -2, qlonglong(-3), QDateTime(QDate(1858, 11, 17), QTime(0, 0))},
        {QString("ab  "), QString("7"), 3.7, QString("12"), QString("2024-01-02T03:04:05.678")},
        {QString("0123456789"), 40000, qlonglong(1) << 33, true, QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0, 1))},
    };
    for (int c = 0; c < casos.size(); ++c) {
        const QString sql = "insert into T (ID, V, S, I, B, TS) values (?, ?, ?, ?, ?, ?)";
        EXPECT_EQ(pelaQt.ExecutaSQL(sql, QVariantList{2 * c} + casos[c]), 1);
        EXPECT_EQ(peloCliente.ExecutaSQL(sql, QVariantList{2 * c + 1} + casos[c]), 1);
    }
    const QString leitura =
        "select ID, V, S, I as inteiro, B, TS, octet_length(V) as BYTES, count(*) as N from T "
        "group by ID, V, S, I, B, TS order by ID";
    const TClientDataSet lidoPelaQt = pelaQt.ExecutaLeitura(leitura);
    const TClientDataSet lidoPeloCliente = peloCliente.ExecutaLeitura(leitura);
    ASSERT_EQ(lidoPeloCliente.Campos(), lidoPelaQt.Campos());
    EXPECT_EQ(lidoPeloCliente.Campos(), (QStringList{"ID", "V", "S", "INTEIRO", "B", "TS", "BYTES", "N"}));
    ASSERT_EQ(lidoPelaQt.RecordCount(), 2 * casos.size());
    for (int linha = 0; linha < lidoPelaQt.RecordCount(); ++linha)
        for (const QString& campo : lidoPelaQt.Campos()) {
            const QVariant qt = lidoPelaQt.Valor(linha, campo), cliente = lidoPeloCliente.Valor(linha, campo);
            SCOPED_TRACE(
                QString("row %1, %2: %3 / %4").arg(linha).arg(campo, qt.toString(), cliente.toString()).toStdString());
            EXPECT_EQ(cliente.metaType(), qt.metaType());
            EXPECT_EQ(cliente.isNull(), qt.isNull());
            EXPECT_EQ(cliente, qt);
            if (campo != "ID" && linha % 2 == 1)
                EXPECT_EQ(qt, lidoPelaQt.Valor(linha - 1, campo)) << "the same row stored";
        }
    // One byte per character (ISO8859_1), and the milliseconds kept.
    EXPECT_EQ(lidoPeloCliente.Inteiro(5, "BYTES"), 6);
    EXPECT_EQ(lidoPeloCliente.Valor(5, "TS").toDateTime(), comMs);
}

// A text its column cannot hold, too long or with a character outside
// ISO8859_1, is refused by both; a column of a type not handled (a BLOB) is a
// clear error, never a wrong value.
TEST_F(SessaoFirebirdTest, ValuesTheColumnCannotHoldAndTypesNotHandledAreErrors) {
    for (const QString& texto : {QString("0123456789A"), QString("euro \u20ac")}) {
        EXPECT_THROW(pelaQt.ExecutaSQL("insert into T (ID, V) values (1, ?)", {texto}), EErroBancoDados);
        EXPECT_THROW(peloCliente.ExecutaSQL("insert into T (ID, V) values (1, ?)", {texto}), EErroBancoDados);
    }
    EXPECT_EQ(peloCliente.ExecutaLeitura("select count(*) as N from T").Inteiro(0, "N"), 0);
    try {
        peloCliente.ExecutaLeitura("select cast('x' as blob sub_type 0) as LOGO from rdb$database");
        FAIL();
    } catch (const EErroBancoDados& e) {
        EXPECT_TRUE(e.erro().databaseText().contains("not handled")) << e.what();
    }
}

// A statement is prepared once per connection and runs in every later
// transaction; one whose prepare failed is not kept.
TEST_F(SessaoFirebirdTest, StatementsArePreparedOncePerConnection) {
    const QString insere = "insert into T (ID, V) values (?, ?)";
    peloCliente.ExecutaSQL(insere, {1, "um"});
    const int preparacoes = sessao->Preparacoes();
    peloCliente.EmTransacao([&] { peloCliente.ExecutaSQL(insere, {2, "dois"}); });
    peloCliente.ExecutaSQL(insere, {3, "tres"});
    EXPECT_EQ(sessao->Preparacoes(), preparacoes);

    const QString leNova = "select count(*) as N from T_NOVA";
    EXPECT_THROW(peloCliente.ExecutaLeitura(leNova), EErroBancoDados);
    pelaQt.ExecutaSQL("create table T_NOVA (ID integer)");
    EXPECT_EQ(peloCliente.ExecutaLeitura(leNova).Inteiro(0, "N"), 0);
    EXPECT_EQ(peloCliente.ExecutaLeitura("select count(*) as N from T").Inteiro(0, "N"), 3);
}

// Another connection of ours holds the row's lock for a while, then commits:
// the wait that runs out and the conflict after it are both deadlocks, and the
// access object runs the update again until it goes through.
TEST_F(SessaoFirebirdTest, LockOfAnotherConnectionIsADeadlockRetried) {
    peloCliente.ExecutaSQL("insert into T (ID, V) values (1, 'original')");
    std::latch travado(1);
    std::thread outra([&] {
        TAcessoBD acesso(std::make_unique<TSessaoFirebird>(db.path(), Credenciais));
        acesso.EmTransacao([&] {
            acesso.ExecutaSQL("update T set V = 'da outra' where ID = 1");
            travado.count_down();
            QThread::msleep(EsperaPorTrava() * 1500);
        });
    });
    travado.wait();
    auto executor = std::make_unique<ExecutorContado>();
    const ExecutorContado* visto = executor.get();
    peloCliente.setExecutor(std::move(executor));
    EXPECT_EQ(peloCliente.ExecutaSQL("update T set V = 'nossa' where ID = 1"), 1);
    outra.join();
    EXPECT_GE(visto->deadlocks.size(), 1);
    EXPECT_FALSE(visto->deadlocks.contains(false));
    EXPECT_EQ(peloCliente.ExecutaLeitura("select V from T").Texto(0, "V"), "nossa");
}

// The connection cut from the server's side (its attachment deleted by
// another connection) is a lost connection: SQLCODE -902.
TEST_F(SessaoFirebirdTest, ConnectionCutByTheServerIsLost) {
    const int anexo = peloCliente.ExecutaLeitura("select current_connection as C from rdb$database").Inteiro(0, "C");
    QString perdida;
    peloCliente.setAoPerderConexao([&](const QString& erro) { perdida = erro; });
    pelaQt.ExecutaSQL("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ?", {anexo});
    try {
        peloCliente.ExecutaLeitura("select count(*) as N from T");
        FAIL();
    } catch (const EErroBancoDados& e) {
        EXPECT_EQ(e.erro().nativeErrorCode(), "-902") << e.what();
        EXPECT_TRUE(e.ehConexaoPerdida());
    }
    EXPECT_TRUE(peloCliente.ConexaoPerdida());
    EXPECT_FALSE(perdida.isEmpty());
}

// Used from a thread other than the one that opened it, it refuses.
TEST_F(SessaoFirebirdTest, OtherThreadsAreRefused) {
    std::thread([&] { EXPECT_THROW(peloCliente.ExecutaSQL("delete from T"), EConexaoDeOutraThread); }).join();
}

// The password never appears in the failure to open.
TEST(SessaoFirebird, FailureToOpenNeverShowsThePassword) {
    try {
        TSessaoFirebird("/nao/existe/BD.FDB", {"SYSDBA", "senha-secreta-do-teste"});
        FAIL();
    } catch (const EErroBancoDados& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains("senha-secreta")) << e.what();
        EXPECT_FALSE(e.erro().databaseText().isEmpty());
    }
}
