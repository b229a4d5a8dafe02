#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTimer>

#include "console/TExpurgoEventos.h"
#include "data/TAcessoBD.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

using namespace console;
using dados::TAcessoBD;
using testsupport::TestDatabase;

namespace {

class TExpurgoEventosTest : public ::testing::Test {
protected:
    void SetUp() override { db.useForAccessObject(); }

    void insere(int id, const QString& enviado, const QString& habEnviar) {
        TAcessoBD::getInstance().ExecutaSQL(
            "insert into EVENTOS (ID, CONTA, EVENTO, ENVIADO, HAB_ENVIAR) values (?, ?, ?, ?, ?)",
            {id, "1234", "E130", enviado, habEnviar});
    }
    QList<int> ids() {
        const auto linhas = TAcessoBD::getInstance().ExecutaLeitura("select ID from EVENTOS order by ID");
        QList<int> encontrados;
        for (int i = 0; i < linhas.RecordCount(); ++i) encontrados << linhas.Inteiro(i, "ID");
        return encontrados;
    }
    // Sent 10 to 200 except a pending one at 100; dropped 5 and 250; pending 300.
    void preparaEventos() {
        TAcessoBD::getInstance().EmTransacao([&] {
            for (int id = 10; id <= 200; ++id) insere(id, id == 100 ? "F" : "T", "T");
            insere(5, "F", "F");
            insere(250, "F", "F");
            insere(300, "F", "T");
        });
    }
    void executa() {
        ASSERT_TRUE(expurgo.Inicia());
        EXPECT_TRUE(expurgo.EmExecucao());
        ASSERT_TRUE(testsupport::waitUntil([&] { return !expurgo.EmExecucao(); }));
    }

    TestDatabase db;
    TExpurgoEventos expurgo{db.config(), {"SYSDBA", "test"}};
    QSignalSpy iniciado{&expurgo, &TExpurgoEventos::Iniciado};
    QSignalSpy terminado{&expurgo, &TExpurgoEventos::Terminado};
};

}  // namespace

// The range runs from the lowest to the highest sent or dropped event (5 to
// 250), and only those are deleted: the pending events inside it and after it stay.
TEST_F(TExpurgoEventosTest, ApagaEnviadosEDescartadosEGuardaPendentes) {
    preparaEventos();
    executa();
    ASSERT_EQ(iniciado.count(), 1);
    EXPECT_EQ(iniciado[0][0].toInt(), 190 + 2);
    EXPECT_EQ(terminado.count(), 1);
    EXPECT_EQ(ids(), (QList<int>{100, 300}));
}

// A delete the database refuses leaves the rows, clears the mark and hides
// the panel; the next start tries again.
TEST_F(TExpurgoEventosTest, FalhaNoApagarLiberaONovoExpurgo) {
    preparaEventos();
    TAcessoBD& acesso = TAcessoBD::getInstance();
    acesso.ExecutaSQL("create exception E_TESTE_SEM_APAGAR 'no delete'");
    acesso.ExecutaSQL(
        "create trigger T_TESTE_SEM_APAGAR for EVENTOS before delete as begin exception E_TESTE_SEM_APAGAR; end");
    executa();
    EXPECT_EQ(terminado.count(), 1);
    EXPECT_EQ(ids().size(), 194);

    acesso.ExecutaSQL("drop trigger T_TESTE_SEM_APAGAR");
    executa();
    EXPECT_EQ(ids(), (QList<int>{100, 300}));
}

// The purge runs away from the window's thread: while its delete waits for
// a row another connection holds, the window's timers go on, and the range is
// deleted in steps, each its own statement.
TEST_F(TExpurgoEventosTest, TheWindowsThreadStaysFreeWhileThePurgeRuns) {
    TAcessoBD::getInstance().EmTransacao([&] {
        for (int i = 0; i < 3; ++i) insere(1 + i * TExpurgoEventos::EventosPorPasso, "T", "T");
    });
    QSqlDatabase outra = db.open("outra");
    ASSERT_TRUE(outra.transaction());
    ASSERT_TRUE(QSqlQuery(outra).exec("update EVENTOS set EVENTO = 'E131' where ID = 1"));

    int tiques = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] { tiques += expurgo.EmExecucao(); });
    relogio.start(10);
    ASSERT_TRUE(expurgo.Inicia());
    EXPECT_TRUE(testsupport::waitUntil([&] { return tiques >= 20; }, 20000)) << "the purge held the window's thread";
    outra.rollback();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !expurgo.EmExecucao(); }, 20000));
    if (!ids().isEmpty()) executa();  // the held row outlasted the delete's lock waits
    EXPECT_TRUE(ids().isEmpty());
}
