/*
 * Checks when scheduled maintenance falls due and what the console then does. The first test feeds
 * TAgendaManutencao a series of moments through a manual clock; the second puts
 * TManutencaoAgendada on a real data hub and watches its signals, messages and alarm. Both depend
 * on the clock holding the start time before the object under test is built, since the first due
 * day is counted from there.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>

#include "MensagensGravadas.h"
#include "RecordingSoundPlayer.h"
#include "console/TAgendaManutencao.h"
#include "console/TManutencaoAgendada.h"
#include "console/TdmLocal.h"
#include "platform/EnvironmentVariables.h"
#include "platform/ManualClock.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

using namespace console;

namespace {

// 14 December 2026 is a Monday.
QDateTime Em(int dia, const char* hora) { return QDateTime(QDate(2026, 12, dia), QTime::fromString(hora, "HH:mm")); }

// The second of the seven flags is Monday, so the week starts on Sunday. The date given with the
// time is only a filler: the cases fall due in 2026 all the same.
dados::TConfiguracoes Agenda(const QString& dias, const char* hora, bool habilitada = true) {
    dados::TConfiguracoes config;
    config.setHabilita_Manutencao(habilitada);
    config.setDias_Mant(dias);
    config.setHorario_Primei_Mant(QDateTime(QDate(2000, 1, 1), QTime::fromString(hora, "HH:mm")));
    return config;
}

// One question to the schedule: the clock's moment and whether maintenance must be due then.
struct Tick {
    QDateTime quando;
    bool vencida;
};

// The ticks of a case run in order on one schedule, so each answer depends on the runs before it.
struct Caso {
    const char* nome;
    QDateTime inicio;
    dados::TConfiguracoes config;
    std::vector<Tick> ticks;
};

}  // namespace

// Due at the set time on the first marked day after the start or the last
// run; never on an unmarked day, never twice for one day.
TEST(TAgendaManutencao, VenceNoHorarioDoPrimeiroDiaMarcado) {
    // In the first case the start, Monday 14 at 10:00, is past 02:00, so the first run is due on
    // the 21st at 02:00. That tick uses it up: 02:01 is refused, and the next is the 28th.
    const Caso casos[] = {
        {"Monday only, started on a Monday after the time: the next Monday at 02:00",
         Em(14, "10:00"),
         Agenda("FTFFFFF", "02:00"),
         {{Em(15, "00:01"), false},
          {Em(15, "02:00"), false},
          {Em(21, "00:01"), false},
          {Em(21, "01:59"), false},
          {Em(21, "02:00"), true},
          {Em(21, "02:01"), false},
          {Em(22, "02:00"), false},
          {Em(28, "02:00"), true}}},
        {"started on the day before the time: that same day",
         Em(14, "01:00"),
         Agenda("FTFFFFF", "02:00"),
         {{Em(14, "01:59"), false}, {Em(14, "02:00"), true}, {Em(14, "23:59"), false}}},
        {"every day",
         Em(17, "10:00"),
         Agenda("TTTTTTT", "02:00"),
         {{Em(17, "23:00"), false}, {Em(18, "02:00"), true}, {Em(19, "01:59"), false}, {Em(19, "02:01"), true}}},
        {"a late tick (the machine slept) still runs it once",
         Em(13, "10:00"),
         Agenda("FTFFFFF", "02:00"),
         {{Em(16, "09:00"), true}, {Em(16, "09:01"), false}}},
        {"switched off", Em(14, "01:00"), Agenda("TTTTTTT", "02:00", false), {{Em(14, "02:00"), false}}},
        {"no day marked", Em(14, "01:00"), Agenda("FFFFFFF", "02:00"), {{Em(21, "02:00"), false}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new clock and schedule for each case, so no run carries over from the case before.
        platform::ManualClock relogio(caso.inicio);
        TAgendaManutencao agenda(relogio);
        for (const Tick& tick : caso.ticks) {
            relogio.setNow(tick.quando);
            EXPECT_EQ(agenda.Vencida(caso.config), tick.vencida) << tick.quando.toString().toStdString();
        }
    }
}

// When due: the message, then with the system manager beside the console it
// is started and the console closes without asking; without it the console
// runs the maintenance itself and goes on.
TEST(TManutencaoAgendada, FechaComOGerenciadorOuExecutaSemEle) {
    // A random prefix gives this run bus names of its own, apart from other consoles or tests on
    // the machine.
    qputenv(platform::env::kBusPrefix.name, QUuid::createUuid().toString(QUuid::Id128).left(12).toLatin1() + "-");
    testsupport::TestDatabase db;
    MensagensGravadas mensagens;
    RecordingSoundPlayer som;
    for (const bool comGerenciador : {false, true}) {
        SCOPED_TRACE(comGerenciador);
        QTemporaryDir pasta;
        if (comGerenciador) {
            QFile programa(pasta.path() + "/" + TManutencaoAgendada::ProgramaGerenciador);
            ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
            programa.write(QString("#!/bin/sh\ntouch '%1/iniciado'\n").arg(pasta.path()).toUtf8());
            // The owner must be able to execute it. The file closes at the end of this block, so
            // the script is complete on disk before a tick starts it.
            programa.setPermissions(programa.permissions() | QFileDevice::ExeOwner);
        }
        TServicos servicos(pasta.path() + "/");
        TdmLocal hub(db.config(), {"SYSDBA", "test"}, mensagens, som, servicos);
        hub.SetConfig(Agenda("FTFFFFF", "02:00"));
        platform::ManualClock relogio(Em(14, "10:00"));
        TManutencaoAgendada agendada(hub, mensagens, som, relogio, pasta.path() + "/");
        QSignalSpy fechar(&agendada, &TManutencaoAgendada::FecharSemPergunta);
        QSignalSpy executar(&agendada, &TManutencaoAgendada::ExecutarManutencao);
        // The message recorder is shared by both rounds; without this the second would also see
        // the first one's message.
        mensagens.erros.clear();

        relogio.setNow(Em(21, "02:00"));
        agendada.Tick();
        // A second tick at the same moment must add nothing: the message and the signal below are
        // still counted once.
        agendada.Tick();
        EXPECT_EQ(mensagens.erros, QStringList{TManutencaoAgendada::Mensagem});
        EXPECT_EQ(fechar.count(), comGerenciador ? 1 : 0);
        EXPECT_EQ(executar.count(), comGerenciador ? 0 : 1);
        EXPECT_EQ(agendada.FechandoParaManutencao(), comGerenciador);
        // The alarm is left sounding only when the console is about to close; when it runs the
        // maintenance itself, it is silent by now.
        EXPECT_EQ(agendada.TocandoAlarme(), comGerenciador);
        // The manager is a separate process, so its file may appear some time after Tick returns.
        if (comGerenciador)
            EXPECT_TRUE(testsupport::waitUntil([&] { return QFile::exists(pasta.path() + "/iniciado"); }));
    }
    qunsetenv(platform::env::kBusPrefix.name);
}
