/*
 * Checks when the status poller sends, stays quiet or reports a lost connection, on a manual clock
 * and with a fake transport that has no panel behind it. ThreadStatus sends its polls through the
 * transport and looks at the OnLine given to it, while roda jumps from one deadline to the next.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "TransporteFalso.h"
#include "link/Quadros.h"
#include "link/ThreadStatus.h"
#include "platform/ManualClock.h"

using namespace enlace;

namespace {

struct Poller {
    platform::ManualClock clock;
    TTemposEnlace tempos;
    TEstadoProgramacao estado;
    TransporteFalso transporte;
    OnLine online{clock, tempos, estado, transporte, {.cabo = true}};
    ThreadStatus status{clock, tempos, transporte};
    QSignalSpy erro{&status, &ThreadStatus::ErroConexao};

    Poller() { status.DefineOnLine(&online); }
    // Advances to the next deadline but not past ateMs, and returns early once the poller has
    // none. aCadaPoll runs after a tick that sent something, which lets a test answer a poll.
    void roda(qint64 ateMs, const std::function<void()>& aCadaPoll = {}) {
        while (clock.elapsedMs() < ateMs) {
            const auto ms = status.msAteProximo();
            if (!ms) return;
            clock.advanceMs(std::min(*ms, ateMs - clock.elapsedMs()));
            const qsizetype antes = transporte.enviados.size();
            status.tick();
            if (aCadaPoll && transporte.enviados.size() > antes) aCadaPoll();
        }
    }
};

TEST(ThreadStatusTest, PrimeiroPollLogoETresPeriodosMudosDaoCodigo24UmaVez) {
    Poller p;
    p.status.Inicia();
    EXPECT_EQ(p.transporte.enviados, QList<QByteArray>{QuadroPollStatus()});
    p.roda(100000);
    EXPECT_EQ(p.transporte.enviados.size(), 4);  // at 0, 15, 30 and 45 s
    EXPECT_EQ(p.erro.count(), 1);
    EXPECT_EQ(p.erro.at(0).at(0).toInt(), 24);
    // The run was allowed 100000 ms but stopped at 45000: after the report the poller has no
    // deadline left.
    EXPECT_EQ(p.clock.elapsedMs(), 45000);
}

TEST(ThreadStatusTest, BytesDoDispositivoZeramAsFalhas) {
    Poller p;
    p.status.Inicia();
    // The first poll leaves in Inicia, before the callback can answer it, so one period may pass
    // in silence; that is short of the three needed.
    p.roda(600000, [&] { emit p.transporte.atividade(); });
    EXPECT_EQ(p.erro.count(), 0);
}

TEST(ThreadStatusTest, PeriodoZeroNuncaPollNemReporta) {
    Poller p;
    // The spy is attached before DefinePeriodo and Inicia so that it catches the first label,
    // whichever call emits it.
    QSignalSpy rotulo(&p.status, &ThreadStatus::RotuloAtualizacao);
    p.status.DefinePeriodo(0);
    p.status.Inicia();
    p.roda(600000);
    EXPECT_TRUE(p.transporte.enviados.isEmpty());
    EXPECT_EQ(p.erro.count(), 0);
    EXPECT_EQ(rotulo.at(0).at(0).toString(), "Atualização (0 seg.):");
}

// Only status is ticked here, so the pending 0x88 neither times out nor puts a frame in enviados.
// The silent periods still add up to one report.
TEST(ThreadStatusTest, EnlaceOcupadoSuprimeOPollMasOPeriodoConta) {
    Poller p;
    p.estado.BlocosTransferir[0] = 1;
    p.online.Executa(0x88);  // the panel never answers: the link stays busy
    p.status.Inicia();
    p.roda(100000);
    EXPECT_TRUE(p.transporte.enviados.isEmpty());
    EXPECT_EQ(p.erro.count(), 1);
}

}  // namespace
