/*
 * Gives work to TTarefaEmSegundoPlano and follows it through its Avanco and Terminada signals,
 * caught by QSignalSpy. The first test holds the work with a flag to look at the task while it
 * runs, then lets it end, and starts another that throws. The second reads a whole report on the
 * worker. The signals come from another thread, so the tests wait for them with waitUntil.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>
#include <atomic>

#include "console/LeituraRelatorio.h"
#include "console/TTarefaEmSegundoPlano.h"
#include "data/TAcessoBD.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

using namespace console;
using testsupport::waitUntil;

// The work runs away from the caller's thread; its progress and its end
// arrive on the caller's thread, in order; a second start waits its turn.
TEST(TTarefaEmSegundoPlano, RunsTheWorkOnAThreadOfItsOwn) {
    TTarefaEmSegundoPlano tarefa;
    QSignalSpy avancos(&tarefa, &TTarefaEmSegundoPlano::Avanco);
    QSignalSpy fim(&tarefa, &TTarefaEmSegundoPlano::Terminada);
    // Atomic, as the worker and the test's thread both touch these two.
    std::atomic<QThread*> onde = nullptr;
    std::atomic<bool> solta = false;
    ASSERT_TRUE(tarefa.Inicia([&](const TTarefaEmSegundoPlano::TAvanco& avanco) {
        onde = QThread::currentThread();
        for (int i = 1; i <= 3; ++i) avanco(i, 3);
        while (!solta) QThread::msleep(1);
    }));
    EXPECT_TRUE(tarefa.EmExecucao());
    // Refused, not queued: the second Terminada counted below is that of the work that throws.
    EXPECT_FALSE(tarefa.Inicia([](const auto&) {}));
    ASSERT_TRUE(waitUntil([&] { return avancos.size() == 3; }));
    // Until here the work could not end, so the checks above surely saw it running.
    solta = true;
    ASSERT_TRUE(waitUntil([&] { return fim.size() == 1; }));
    EXPECT_NE(onde.load(), QThread::currentThread());
    EXPECT_EQ(avancos.at(2), (QVariantList{3, 3}));
    // An empty text means that the work ended without an error.
    EXPECT_EQ(fim.at(0).at(0).toString(), "");
    EXPECT_FALSE(tarefa.EmExecucao());

    // An ended task can be started again. The exception does not leave the worker: its text
    // becomes the argument of Terminada.
    ASSERT_TRUE(tarefa.Inicia([](const auto&) { throw std::runtime_error("sem espaço"); }));
    ASSERT_TRUE(waitUntil([&] { return fim.size() == 2; }));
    EXPECT_EQ(fim.at(1).at(0).toString(), "sem espaço");
}

// The report is read on the worker through a connection of its own, while
// the main thread keeps its own.
TEST(TTarefaEmSegundoPlano, ReadsAReportThroughItsOwnConnection) {
    testsupport::TestDatabase db;
    db.useForAccessObject();
    dados::TAcessoBD& acesso = dados::TAcessoBD::getInstance();
    for (const char* conta : {"A001", "B002", "A001"})
        acesso.ExecutaSQL("insert into EVENTOS (CONTA, EVENTO, PARTICAO) values (?, ?, ?)", {conta, "1130", "0A"});
    GravaCabecalhoRelatorio(acesso, {"Central Exemplo", "Curitiba", "", {}});
    TFiltroRelatorio filtro;
    filtro.contas = {true, {"A001"}};
    TTarefaEmSegundoPlano tarefa;
    QSignalSpy fim(&tarefa, &TTarefaEmSegundoPlano::Terminada);
    // Written by the worker and read here only after Terminada, so the two threads never use it at
    // once.
    TRelatorioLido lido;
    ASSERT_TRUE(tarefa.Inicia([&](const auto&) {
        // Takes the configuration and credentials, not acesso: a Qt database connection may be
        // used only in the thread that created it.
        lido = LeRelatorio(db.config(), {"SYSDBA", "test"}, filtro, QDateTime::currentDateTime());
    }));
    ASSERT_TRUE(waitUntil([&] { return fim.size() == 1; }, 30000));
    EXPECT_EQ(fim.at(0).at(0).toString(), "");
    // Two of the three events are of A001; the count at the end still finds all three through the
    // main connection.
    EXPECT_EQ(lido.eventos.RecordCount(), 2);
    ASSERT_TRUE(lido.layout);
    EXPECT_EQ(lido.layout->Cabecalho().Nome, "Central Exemplo");
    EXPECT_TRUE(lido.layout->LinhasSobTitulo().contains("Contas: A001"));
    EXPECT_EQ(acesso.ExecutaLeitura("select count(*) as QTDE from EVENTOS").Inteiro(0, "QTDE"), 3);
}
