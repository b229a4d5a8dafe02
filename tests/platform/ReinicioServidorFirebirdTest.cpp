/*
 * Runs the restart of a Firebird server against a fake server and a hand-moved clock, so waits of
 * up to a minute take no real time. The sleep callback given to ReinicioServidorFirebird advances
 * the same clock the fake reads, and that is what lets its delayed stops and starts happen. The
 * tests then compare the commands, each logged with its second, the returned message (empty on
 * success) and the final state.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/ManualClock.h"
#include "platform/ReinicioServidorFirebird.h"

using namespace platform;

namespace {

// A server that follows its commands after a delay, or never.
struct ServidorFalso : IServidorFirebird {
    explicit ServidorFalso(ManualClock& relogio) : relogio(relogio) {}
    bool Proprio() const override { return proprio; }
    bool Rodando() const override {
        // A pending change is applied only when the state is asked for, hence the mutable fields
        // in a const method. With a stop at 0 ms and obedeceEmMs at 2500, the answer is true up to
        // 2499 ms and false from 2500 on.
        if (mudaEm >= 0 && relogio.elapsedMs() >= mudaEm) {
            rodando = alvo;
            mudaEm = -1;
        }
        return rodando;
    }
    QString Parar() override { return comando("parar", false); }
    QString Iniciar() override { return comando("iniciar", true); }
    QString comando(const QString& nome, bool estado) {
        comandos << QString("%1 %2").arg(nome).arg(relogio.elapsedMs() / 1000);
        // A refused command is logged all the same, but alvo and mudaEm stay as they were, so the
        // server's state does not move.
        if (!recusa.isEmpty()) return recusa;
        if (obedeceEmMs < 0) return {};
        alvo = estado;
        mudaEm = relogio.elapsedMs() + obedeceEmMs;
        return {};
    }

    ManualClock& relogio;
    bool proprio = true;
    mutable bool rodando = true;
    bool alvo = true;
    mutable qint64 mudaEm = -1;
    qint64 obedeceEmMs = 0;  // negative: never
    QString recusa;          // the cause a command gives when it cannot go out
    QStringList comandos;
};

class ReinicioServidorFirebirdTest : public ::testing::Test {
protected:
    QString executa(int limiteMs = 60000) {
        return ReinicioServidorFirebird(
                   servidor, relogio, [&](int ms) { relogio.advanceMs(ms); }, limiteMs)
            .Executa();
    }
    // Must be declared before servidor, which is constructed with a reference to it.
    ManualClock relogio;
    ServidorFalso servidor{relogio};
};

TEST_F(ReinicioServidorFirebirdTest, ARunningServerIsStoppedThenStarted) {
    servidor.obedeceEmMs = 2500;
    EXPECT_EQ(executa(), "");
    EXPECT_EQ(servidor.comandos, QStringList({"parar 0", "iniciar 4"}));
    EXPECT_TRUE(servidor.rodando);
}

TEST_F(ReinicioServidorFirebirdTest, AStoppedServerGetsNoStopCommandAndOneStart) {
    servidor.rodando = false;
    executa();
    EXPECT_EQ(servidor.comandos, QStringList({"iniciar 1"}));
    // Read from the field and not through Rodando(): it is true only if the restart itself asked
    // for the state after its start command.
    EXPECT_TRUE(servidor.rodando);
}

TEST_F(ReinicioServidorFirebirdTest, AServerThatNeverStopsGetsCommandsEvery15PassesUntilTheBound) {
    servidor.obedeceEmMs = -1;
    EXPECT_EQ(executa(40000), ReinicioServidorFirebird::MensagemFalha + "o servidor não parou em 40 s");
    EXPECT_EQ(servidor.comandos, QStringList({"parar 0", "parar 15", "parar 30"}));
    EXPECT_EQ(relogio.elapsedMs(), 41000);  // the bound and a second; no start: it runs
}

TEST_F(ReinicioServidorFirebirdTest, AServerThatDoesNotComeBackIsNamed) {
    servidor.rodando = false;
    servidor.obedeceEmMs = -1;
    EXPECT_EQ(executa(20000), ReinicioServidorFirebird::MensagemFalha + "o servidor não voltou em 20 s");
    // The repeat comes 15 s after the first start, at 1 + 15 = 16; another would fall at 31, past
    // the 20 s bound.
    EXPECT_EQ(servidor.comandos, QStringList({"iniciar 1", "iniciar 16"}));
}

// A command that cannot go out ends the restart at once with its cause: the
// server is left as it is, never stopped without being started again.
TEST_F(ReinicioServidorFirebirdTest, ACommandThatCannotGoOutEndsTheRestartWithItsCause) {
    servidor.recusa = "não foi possível ler /run/firebird/guard.pid (Permission denied)";
    EXPECT_EQ(executa(), ReinicioServidorFirebird::MensagemFalha + servidor.recusa);
    EXPECT_EQ(servidor.comandos, QStringList({"parar 0"}));
    EXPECT_TRUE(servidor.rodando);
}

TEST_F(ReinicioServidorFirebirdTest, AServerNotOfTheSystemIsLeftAloneAtOnce) {
    servidor.proprio = false;
    executa();
    EXPECT_TRUE(servidor.comandos.isEmpty());
    EXPECT_EQ(relogio.elapsedMs(), 0);
}

}  // namespace
