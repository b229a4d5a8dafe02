/*
 * Checks how connections and threads go together: two writers with a connection each store events
 * concurrently without loss or repetition, and an access object refuses any thread but the one
 * that opened it. The worker threads report through local variables captured by reference, which
 * the test reads only after joining them. The totals are then counted over a separate connection
 * opened on the test's own thread.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <latch>
#include <mutex>
#include <thread>

#include "data/ConexaoBD.h"
#include "data/TEventoDao.h"
#include "support/TestDatabase.h"

using namespace dados;

using testsupport::TestDatabase;

namespace {

constexpr int EventosPorThread = 60;
// Has to divide EventosPorThread evenly: 60 / 5 gives 12 transactions per thread, and a remainder
// would be dropped by the integer division in the loop, leaving the counts short of what is
// expected.
constexpr int EventosPorTransacao = 5;

int eventosDaConta(TAcessoBD& acesso, const QString& conta) {
    return acesso.ExecutaLeitura("select count(*) as N from EVENTOS where CONTA = ?", {conta}).Inteiro(0, "N");
}

}  // namespace

// Two threads, each with its own connection, access object and event chain,
// store events at the same time: every event of both lands, once.
TEST(AcessoPorConexao, TwoThreadsEachWithItsOwnConnectionStoreAtOnce) {
    TestDatabase db;
    std::latch largada(2);
    std::mutex protegeErros;
    QStringList erros;

    const auto grava = [&](const QString& conta) {
        const QString nome = "thread-" + conta;
        try {
            TAcessoBD acesso(AbreBancoCompartilhado(db.config(), {"SYSDBA", "test"}, nome));
            TEventoAction eventos(acesso);
            // Waits until both connections are open, so the transactions of the two threads can
            // overlap.
            largada.arrive_and_wait();
            for (int lote = 0; lote < EventosPorThread / EventosPorTransacao; ++lote)
                acesso.EmTransacao([&] {
                    for (int i = 0; i < EventosPorTransacao; ++i) {
                        TEvento e = TEvento::Interno("1250", "FALHA DE KEEP ALIVE", conta, "001", "01");
                        eventos->criarComNovoID(e);
                    }
                });
            // The connection is closed here and acesso goes away with the try block, because Qt
            // wants no connection object in use when removeDatabase drops the name.
            acesso.ComponenteDataBase().close();
        } catch (const std::exception& e) {
            // An exception leaving a thread function would end the process, so it becomes text;
            // both threads append to the same list, hence the lock.
            std::lock_guard trava(protegeErros);
            erros << conta + ": " + QString::fromLocal8Bit(e.what());
        }
        QSqlDatabase::removeDatabase(nome);
    };
    std::thread a(grava, QString("AAAA")), b(grava, QString("BBBB"));
    a.join();
    b.join();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("; ").toStdString();

    TAcessoBD acesso(db.open("conferencia"));
    EXPECT_EQ(eventosDaConta(acesso, "AAAA"), EventosPorThread);
    EXPECT_EQ(eventosDaConta(acesso, "BBBB"), EventosPorThread);
    EXPECT_EQ(acesso.ExecutaLeitura("select count(distinct ID) as N from EVENTOS").Inteiro(0, "N"),
              2 * EventosPorThread);
}

// A connection stays with the thread that opened it: another thread's use
// of its access object is refused before anything runs.
TEST(AcessoPorConexao, AnotherThreadCannotUseAConnection) {
    TestDatabase db;
    TAcessoBD acesso(db.open("principal"));
    bool recusado = false;
    std::thread outra([&] {
        try {
            acesso.ExecutaSQL("delete from EVENTOS");
        } catch (const EConexaoDeOutraThread&) {
            recusado = true;
        }
    });
    outra.join();
    EXPECT_TRUE(recusado);
    // The refusal leaves the connection usable by its owner; rdb$database is Firebird's one-row
    // system table, so the count is 1.
    EXPECT_EQ(acesso.ExecutaLeitura("select count(*) as N from rdb$database").Inteiro(0, "N"), 1);
}
