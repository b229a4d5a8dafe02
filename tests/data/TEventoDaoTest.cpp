/*
 * Checks how events are stored in EVENTOS and read back, against a test database made for each
 * test. The statements under test go through the shared TAcessoBD, while the helpers that look at
 * the outcome use a second connection, outra, which sees what has been committed. Replacing the
 * executor inside TAcessoBD lets a test fail a chosen insert or count the statements, and so
 * observe retries, rollbacks and grouped writes. SetUp has to tie TAcessoBD to the test's database
 * before anything else runs, and TearDown frees the shared event object.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "data/TEventoDao.h"
#include "support/TestDatabase.h"

using namespace dados;

namespace {

// The ID has to stay the first column: the tests drop it with mid(1) and read it with first().
// linha() selects by this same list, so a position found here is also the position in its result.
const QStringList ColunasDaLinha = TabelaEventos.Nomes(TabelaEventos.Conjunto(TodaLinha));

// Fails one insert, the n-th it sees, with the given database error text;
// every other statement runs.
class InsertQueFalha : public TExecutorSQL {
public:
    explicit InsertQueFalha(QString texto, int n = 1) : m_texto(std::move(texto)), m_n(n) {}
    void executa(const QString& sql, const std::function<void()>& roda) override {
        // The check for "insert" comes first, so other statements leave the count alone; it is
        // case-sensitive. Comparing for equality makes the failure happen once: with n = 2 the
        // first insert runs, the second throws, and the third and later ones run, which lets a
        // retried transaction succeed.
        if (sql.startsWith("insert") && ++m_inserts == m_n)
            throw EErroBancoDados(QSqlError("driver", m_texto, QSqlError::StatementError));
        return TExecutorSQL::executa(sql, roda);
    }

private:
    QString m_texto;
    int m_n;
    int m_inserts = 0;
};

// Counts the statements run.
class Contador : public TExecutorSQL {
public:
    explicit Contador(int& n) : m_n(n) {}
    void executa(const QString& sql, const std::function<void()>& roda) override {
        // Counted before it runs, so a statement that fails counts too. The total goes through the
        // reference into the test's own variable, which stays readable after the executor has been
        // handed over.
        ++m_n;
        return TExecutorSQL::executa(sql, roda);
    }

private:
    int& m_n;
};

class EventoDaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.useForAccessObject();
        // A connection separate from the one TAcessoBD uses, so rows of a transaction still open
        // there stay out of its sight.
        outra = db.open("outra");
    }
    // The object is shared between tests; freeing it keeps the next test from reusing one that
    // worked on this test's database.
    void TearDown() override { TEventoAction::FreeInstance(); }

    static TAcessoBD& acesso() { return TAcessoBD::getInstance(); }
    static TEventoAction& eventos() { return TEventoAction::getInstance(); }

    // Numbers the event and stores it, as the receiver does.
    static int grava(TEvento e) {
        // The number goes into the by-value copy, so the caller's event keeps the one it had and
        // learns the new one from the result.
        e.setID(eventos()->getNewID());
        eventos().criar(e);
        return e.ID();
    }

    // What another connection sees committed.
    int contagem() {
        QSqlQuery q(outra);
        q.exec("select count(*) from EVENTOS");
        // -1 means the query gave no row, which keeps a failed query apart from the 0 of an empty
        // table.
        return q.next() ? q.value(0).toInt() : -1;
    }
    QString coluna(int id, const QString& nome) {
        QSqlQuery q(outra);
        // A column name cannot be a bound parameter, so it is put into the text. A null column
        // reads as an empty string; the marker in the result tells a missing row from that.
        q.exec(QString("select %1 from EVENTOS where ID = %2").arg(nome).arg(id));
        return q.next() ? q.value(0).toString() : "<sem linha>";
    }
    // Fields come as text in the order of ColunasDaLinha; a missing row gives an empty list.
    QStringList linha(int id) {
        QSqlQuery q(outra);
        q.exec(QString("select %1 from EVENTOS where ID = %2").arg(ColunasDaLinha.join(", ")).arg(id));
        QStringList campos;
        if (q.next())
            for (int i = 0; i < ColunasDaLinha.size(); ++i) campos << q.value(i).toString();
        return campos;
    }

    // The 13 characters of the block split into account 0457, code 1130, partition 01 and zone
    // 012. The name has an apostrophe and an accent, so a value put into SQL text unescaped, or
    // stored in the wrong encoding, would show.
    static TEvento completo() {
        TEvento e = TEvento::DoDispositivo("0457113001012", "DISPARO DA ZONA", "356789012345678", "AABBCCDDEEFF", "",
                                           QStringLiteral("Farmácia d'Ávila"), "ETHERNET", "ZENTRA20",
                                           "356789012345678AABBCCDDEEFF");
        e.setHab_Enviar(true);
        return e;
    }

    testsupport::TestDatabase db;
    // Declared after db, and so destroyed before it.
    QSqlDatabase outra;
};

}  // namespace

TEST_F(EventoDaoTest, StoredEventReadsBackWholeAndAnUnchangedUpdateChangesNoColumn) {
    const int id = grava(completo());
    const QStringList gravada = linha(id);

    const std::optional<TEvento> lido = eventos().lerPorId(QString::number(id));
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->ID(), id);
    EXPECT_EQ(lido->Conta(), "0457");
    EXPECT_EQ(lido->Evento(), "1130");
    EXPECT_EQ(lido->Particao(), "01");
    EXPECT_EQ(lido->Usuario(), "012");
    EXPECT_EQ(lido->Nome(), QStringLiteral("Farmácia d'Ávila"));
    EXPECT_EQ(lido->Via(), "ETHERNET");
    EXPECT_EQ(lido->Replicacao(), QString(20, 'F'));
    EXPECT_EQ(lido->Hab_EnviarDecidido(), std::optional<bool>(true));
    EXPECT_FALSE(lido->Enviado());
    EXPECT_TRUE(lido->DataHora().isValid());  // stamped by the database

    eventos().atualizar(*lido);
    // Both snapshots include DATA_HORA, so an update that changed the database's time stamp, or
    // lost part of it on the way through the object, would fail here.
    EXPECT_EQ(linha(id), gravada);
}

TEST_F(EventoDaoTest, UpdateStoresTheValuesWritten) {
    const int id = grava(completo());
    TEvento e = *eventos().lerPorId(QString::number(id));
    // Quotas count from 1: quota 3 turns the third F into T.
    ASSERT_TRUE(e.MarcaReplicacao(3));
    e.setEnviado(true);
    // On insert the database supplies the time; an update has to keep the one the caller set.
    e.setDataHora(QDateTime(QDate(2026, 3, 3), QTime(14, 5, 9)));
    eventos().atualizar(e);
    EXPECT_EQ(coluna(id, "REPLICACAO"), "FFTFFFFFFFFFFFFFFFFF");
    EXPECT_EQ(coluna(id, "ENVIADO"), "T");
    EXPECT_EQ(eventos().lerPorId(QString::number(id))->DataHora(), e.DataHora());
}

TEST_F(EventoDaoTest, ReadOfAMissingOrEmptyIdGivesNothingAndLeavesThePassedEvent) {
    TEvento alvo = completo();
    // This form answers with a flag and fills the event passed in, so when there is no row the
    // caller still holds its own values.
    EXPECT_FALSE(eventos().lerPorId("12345", alvo));
    EXPECT_EQ(alvo.Nome(), QStringLiteral("Farmácia d'Ávila"));
    EXPECT_FALSE(eventos().lerPorId(""));
    // An empty id runs no query: without a database it still answers nothing.
    acesso().setComponenteDataBase(QSqlDatabase());
    EXPECT_FALSE(eventos().lerPorId("", alvo));
}

TEST_F(EventoDaoTest, DeleteRemovesOnlyThatEvent) {
    const int a = grava(completo());
    const int b = grava(completo());
    // The two rows are alike apart from number and time, so a delete that matched on content would
    // take both.
    eventos().apagar(QString::number(a));
    EXPECT_FALSE(eventos().lerPorId(QString::number(a)));
    EXPECT_TRUE(eventos().lerPorId(QString::number(b)));
}

TEST_F(EventoDaoTest, EachNewIdIsTheNextNumber) {
    const int primeiro = eventos()->getNewID();
    // 0 is the number of an event that was not stored yet, so a drawn number has to be above it.
    EXPECT_GT(primeiro, 0);
    EXPECT_EQ(eventos()->getNewID(), primeiro + 1);
    EXPECT_EQ(eventos()->getNewID(), primeiro + 2);
}

// The receiver's insert that draws its own number stores the very row the
// two-step path stores, under the generator's next number.
TEST_F(EventoDaoTest, InsertDrawingItsOwnIdStoresTheSameRowUnderTheNextNumber) {
    const int antes = eventos()->getNewID();
    TEvento e = completo();
    // Copied before the insert, because criarComNovoID writes the drawn number into e. The draws
    // run antes, antes + 1 for e, and antes + 2 for this copy.
    const TEvento igual = e;
    eventos()->criarComNovoID(e);
    EXPECT_EQ(e.ID(), antes + 1);
    const int outro = grava(igual);
    // All but the number and the time the database stamps on each row.
    const auto semNumeroNemHora = [&](int id) {
        QStringList campos = linha(id);
        // DATA_HORA is removed while the positions still match ColunasDaLinha; cutting off the ID
        // first would shift them by one.
        campos.removeAt(ColunasDaLinha.indexOf("DATA_HORA"));
        return campos.mid(1);
    };
    EXPECT_EQ(semNumeroNemHora(e.ID()), semNumeroNemHora(outro));
    EXPECT_EQ(linha(e.ID()).first(), QString::number(e.ID()));
}

// With a device's mark, the one statement stores the event and writes the
// mark; when the mark cannot be written, the event is not stored either.
TEST_F(EventoDaoTest, EventWithItsDeviceMarkIsStoredWholeOrNotAtAll) {
    acesso().ExecutaSQL("insert into CLIENTE (ID_PRODUTO, STATUS) values ('P1', 'ON-LINE')");
    TEvento e = completo();
    eventos()->criarComNovoID(e, TEventoDao::TMarcaUltimoEvento{"P1", "258"});
    EXPECT_EQ(coluna(e.ID(), "EVENTO"), "1130");
    QSqlQuery q(outra);
    q.exec("select ULTIMO_EVENTO from CLIENTE where ID_PRODUTO = 'P1'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "258");

    acesso().ExecutaSQL("create exception E_MARCA 'marca recusada'");
    // The trigger refuses just the mark 259, so the event itself is acceptable and the failure
    // arises inside the database. InsertQueFalha could not show this, as it throws before the
    // database gets the statement.
    acesso().ExecutaSQL(
        "create trigger MARCA_BU for CLIENTE before update position 10 as begin "
        "if (new.ULTIMO_EVENTO = '259') then exception E_MARCA; end");
    TEvento recusado = completo();
    EXPECT_THROW(eventos()->criarComNovoID(recusado, TEventoDao::TMarcaUltimoEvento{"P1", "259"}), EErroBancoDados);
    // The one row is the event stored with mark 258.
    EXPECT_EQ(contagem(), 1);
}

TEST_F(EventoDaoTest, ForwardingFlagIsStoredAsWrittenAndForwardedWhenLeftUndecided) {
    const struct {
        std::optional<bool> habEnviar;
        const char* gravado;
    } casos[] = {{std::nullopt, "T"}, {true, "T"}, {false, "F"}};
    // An undecided event answers false to Hab_Enviar(), yet its row must say T. The default is
    // therefore applied on storing, and must not override an explicit false.
    for (const auto& c : casos) {
        TEvento e = TEvento::Interno("3253", "RESET DO SOFTWARE", "0000", "000", "00");
        e.setHab_EnviarDecidido(c.habEnviar);
        const int id = grava(e);
        EXPECT_EQ(coluna(id, "HAB_ENVIAR"), c.gravado) << c.gravado;
        EXPECT_EQ(coluna(id, "CONTROLE"), "I");
    }
}

TEST_F(EventoDaoTest, FailedInsertIsAnErrorAndNothingIsStored) {
    // The executor fails one insert and lets the next through, so a retry would store the event
    // and raise nothing. The exception and the count of 0 together show that this error is not
    // retried, unlike the deadlock in a later test.
    acesso().setExecutor(std::make_unique<InsertQueFalha>("unsuccessful metadata update"));
    EXPECT_THROW(grava(completo()), EErroBancoDados);
    EXPECT_EQ(contagem(), 0);

    // A number used twice violates the key: refused at once, not retried.
    acesso().setExecutor(std::make_unique<TExecutorSQL>());
    TEvento e = completo();
    e.setID(eventos()->getNewID());
    eventos().criar(e);
    EXPECT_THROW(eventos().criar(e), EErroBancoDados);
    EXPECT_EQ(contagem(), 1);
}

TEST_F(EventoDaoTest, EventAndDeviceMarkShareOneTransaction) {
    acesso().ExecutaSQL("insert into CLIENTE (ID_PRODUTO, STATUS) values ('P1', 'ON-LINE')");
    // grava() draws its number and inserts inside the open transaction, so mark and event are kept
    // or undone together. The mark is written first on purpose: when the insert then fails there
    // is an update to undo, and the null ULTIMO_EVENTO below proves it was undone.
    const auto marcaEGrava = [&](const TEvento& e) {
        acesso().EmTransacao([&] {
            acesso().ExecutaSQL("update CLIENTE set ULTIMO_EVENTO = ? where ID_PRODUTO = 'P1'", {"45711300101"});
            grava(e);
        });
    };
    // Installed after the CLIENTE insert, which would otherwise be the insert it counts and fails.
    acesso().setExecutor(std::make_unique<InsertQueFalha>("I/O error"));
    EXPECT_THROW(marcaEGrava(completo()), EErroBancoDados);
    EXPECT_EQ(contagem(), 0);
    QSqlQuery q(outra);
    q.exec("select ULTIMO_EVENTO from CLIENTE where ID_PRODUTO = 'P1'");
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());

    // The same executor is still in place, but its single failure is spent, so this call goes
    // through.
    marcaEGrava(completo());
    EXPECT_EQ(contagem(), 1);
}

TEST_F(EventoDaoTest, SeveralEventsShareOneCommitAndARetriedTransactionStoresEachOnce) {
    // The second insert meets a deadlock: the whole transaction runs again.
    acesso().setExecutor(std::make_unique<InsertQueFalha>("deadlock\nupdate conflicts", 2));
    QList<int> vistosDentro;
    int tentativas = 0;
    acesso().EmTransacao([&] {
        // These variables live outside the transaction, so a rollback does not reset them. The
        // first run stops at its second insert, before the append below; the second run stores
        // five events and appends one 0. The row inserted by the first run is undone, hence 5 in
        // the end and not 6.
        ++tentativas;
        for (int i = 0; i < 5; ++i) grava(completo());
        vistosDentro << contagem();
    });
    EXPECT_EQ(tentativas, 2);
    EXPECT_EQ(vistosDentro, QList<int>({0}));  // nothing visible outside before the commit
    EXPECT_EQ(contagem(), 5);
    QSqlQuery q(outra);
    q.exec("select count(distinct ID) from EVENTOS");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 5);
}

TEST_F(EventoDaoTest, AllDevicesAreSetOffLine) {
    acesso().ExecutaSQL("insert into CLIENTE (ID_PRODUTO, STATUS, PGM1) values ('A', 'ON-LINE', 'ACIONADA')");
    acesso().ExecutaSQL("insert into CLIENTE (ID_PRODUTO, STATUS) values ('B', 'ON-LINE')");
    // A starts with PGM1 at ACIONADA and B with none given, so the ? in both rows shows that the
    // call writes that column as well as STATUS.
    eventos()->SetAllOffLine();
    QSqlQuery q(outra);
    q.exec("select STATUS, PGM1 from CLIENTE order by ID_PRODUTO");
    QStringList estados;
    while (q.next()) estados << q.value(0).toString() + " " + q.value(1).toString();
    EXPECT_EQ(estados, QStringList({"OFF-LINE ?", "OFF-LINE ?"}));
}

// With grouped writes the events wait and go several in one statement, in
// the order they were written: a statement in between sends those before it
// first (the read counts them, and its mark comes after the first group's),
// the commit the rest; each device's mark is its last event's.
TEST_F(EventoDaoTest, GroupedEventsAreStoredInTheirOrderWithTheirMarks) {
    acesso().ExecutaSQL("insert into CLIENTE (ID_PRODUTO, STATUS) values ('P1', 'ON-LINE')");
    acesso().ExecutaSQL("insert into CLIENTE (ID_PRODUTO, STATUS) values ('P2', 'ON-LINE')");
    const int antes = eventos()->getNewID();
    // Hides the fixture's grava(). An event without a mark (n = 4, 9, ... 74) must leave the
    // device's earlier mark standing: 74 belongs to P2 but has none, so P2 ends at 73. P1 takes
    // the multiples of 3 and ends at 72.
    const auto grava = [&](int n) {
        TEvento e = completo();
        e.setDescricao(QString("EVENTO %1").arg(n));
        const QString chave = n % 3 == 0 ? "P1" : "P2";
        std::optional<TEventoDao::TMarcaUltimoEvento> marca;
        if (n % 5 != 4) marca = TEventoDao::TMarcaUltimoEvento{chave, QString::number(n)};
        eventos()->criarComNovoID(e, marca);
    };
    int vistos = -1, comandos = 0;
    // Installed after the preparing statements, so that they stay out of the count.
    acesso().setExecutor(std::make_unique<Contador>(comandos));
    // The final argument, true, asks for grouped writes. A group that is not full waits until
    // another statement or the commit sends it, which is why the last 3 events make a command of
    // their own.
    acesso().EmTransacao(
        [&] {
            for (int n = 0; n < 40; ++n) grava(n);
            vistos = acesso().ExecutaLeitura("select count(*) from EVENTOS").Inteiro(0, "COUNT");
            acesso().ExecutaSQL("update CLIENTE set ULTIMO_EVENTO = 'antes' where ID_PRODUTO = 'P1'");
            for (int n = 40; n < 75; ++n) grava(n);
            // contagem() goes round TAcessoBD, so it neither sends the waiting events nor adds to
            // comandos.
            EXPECT_EQ(contagem(), 0);  // nothing committed yet
        },
        true);
    EXPECT_EQ(vistos, 40);
    EXPECT_EQ(comandos, 6);  // 32 and 8 events before the read, the read, the update, 32 and 3 events
    EXPECT_EQ(contagem(), 75);
    // Numbers follow the order of writing, so event n has antes + 1 + n. The values picked lie on
    // both sides of the group borders (31 and 32, 39 and 40) and at the two ends.
    for (int n : {0, 31, 32, 39, 40, 74}) EXPECT_EQ(coluna(antes + 1 + n, "DESCRICAO"), QString("EVENTO %1").arg(n));
    QSqlQuery q(outra);
    q.exec("select ID_PRODUTO, ULTIMO_EVENTO from CLIENTE order by ID_PRODUTO");
    QStringList marcas;
    while (q.next()) marcas << q.value(0).toString() + "=" + q.value(1).toString();
    EXPECT_EQ(marcas, (QStringList{"P1=72", "P2=73"}));
}

// A group that fails cannot be committed, even when whoever ran the
// statement that sent it caught the error: none of the transaction is kept.
TEST_F(EventoDaoTest, AFailedGroupFailsTheCommitEvenWhenItsErrorWasCaught) {
    const auto comTexto = [](const QString& descricao) {
        TEvento e = completo();
        e.setDescricao(descricao);
        return e;
    };
    acesso().ExecutaSQL("create exception E_EVENTO 'evento recusado'");
    acesso().ExecutaSQL(
        "create trigger EVENTO_RECUSADO for EVENTOS before insert position 10 as begin "
        "if (new.DESCRICAO = 'RECUSADO') then exception E_EVENTO; end");
    EXPECT_THROW(acesso().EmTransacao(
                     [&] {
                         TEvento bom = comTexto("BOM"), recusado = comTexto("RECUSADO");
                         eventos()->criarComNovoID(bom);
                         eventos()->criarComNovoID(recusado);
                         try {
                             // Both events are still waiting, so this read is what sends them and
                             // where the refusal surfaces. After the catch the lambda ends
                             // normally; if the failure were forgotten there, the commit would
                             // succeed and the outer EXPECT_THROW would fail.
                             acesso().ExecutaLeitura("select count(*) from EVENTOS");
                         } catch (const EErroBancoDados&) {
                         }
                     },
                     true),
                 EErroBancoDados);
    // BOM would be accepted by itself, but it is lost with the rest of its transaction.
    EXPECT_EQ(contagem(), 0);
}
