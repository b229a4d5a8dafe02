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
        if (mudaEm >= 0 && relogio.elapsedMs() >= mudaEm) {
            rodando = alvo;
            mudaEm = -1;
        }
        return rodando;
    }
    void Parar() override { comando("parar", false); }
    void Iniciar() override { comando("iniciar", true); }
    void comando(const QString& nome, bool estado) {
        comandos << QString("%1 %2").arg(nome).arg(relogio.elapsedMs() / 1000);
        if (obedeceEmMs < 0) return;
        alvo = estado;
        mudaEm = relogio.elapsedMs() + obedeceEmMs;
    }

    ManualClock& relogio;
    bool proprio = true;
    mutable bool rodando = true;
    bool alvo = true;
    mutable qint64 mudaEm = -1;
    qint64 obedeceEmMs = 0;  // negative: never
    QStringList comandos;
};

class ReinicioServidorFirebirdTest : public ::testing::Test {
protected:
    void executa(int limiteMs = 60000) {
        ReinicioServidorFirebird(servidor, relogio, [&](int ms) { relogio.advanceMs(ms); }, limiteMs).Executa();
    }
    ManualClock relogio;
    ServidorFalso servidor{relogio};
};

TEST_F(ReinicioServidorFirebirdTest, ARunningServerIsStoppedThenStarted) {
    servidor.obedeceEmMs = 2500;
    executa();
    EXPECT_EQ(servidor.comandos, QStringList({"parar 0", "iniciar 4"}));
    EXPECT_TRUE(servidor.rodando);
}

TEST_F(ReinicioServidorFirebirdTest, AStoppedServerGetsNoStopCommandAndOneStart) {
    servidor.rodando = false;
    executa();
    EXPECT_EQ(servidor.comandos, QStringList({"iniciar 1"}));
    EXPECT_TRUE(servidor.rodando);
}

TEST_F(ReinicioServidorFirebirdTest, AServerThatNeverStopsGetsCommandsEvery15PassesUntilTheBound) {
    servidor.obedeceEmMs = -1;
    executa(40000);
    EXPECT_EQ(servidor.comandos, QStringList({"parar 0", "parar 15", "parar 30"}));
    EXPECT_EQ(relogio.elapsedMs(), 42000);  // the bound and a second after each phase; no start: it runs
}

TEST_F(ReinicioServidorFirebirdTest, AServerNotOfTheSystemIsLeftAloneAtOnce) {
    servidor.proprio = false;
    executa();
    EXPECT_TRUE(servidor.comandos.isEmpty());
    EXPECT_EQ(relogio.elapsedMs(), 0);
}

}  // namespace
