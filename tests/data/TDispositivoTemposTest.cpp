/*
 * Measures silences of a TDispositivo with a clock moved by hand, and checks which listener calls
 * and flags each length of silence causes. The fixture connects the clock and a recording listener
 * to one device; each step advances the clock, lets CheckTimes judge the time since the last
 * message and returns the calls made. Flags then shows the state left behind.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "data/TDispositivo.h"
#include "platform/ManualClock.h"

using namespace dados;

namespace {

// Records what the device tells its listener.
class TOuvinte : public IDispositivoListener {
public:
    QStringList chamadas;
    void HasFaultKeepAlive(TDispositivo&) override { chamadas << "falha"; }
    void HasDisconnection(TDispositivo&) override { chamadas << "desconexao"; }
};

constexpr qint64 Minuto = 60;

// A released GPRS panel with a keep-alive limit of 10 minutes and 5 more
// minutes before disconnection, whose last message arrived at the start.
class KeepAliveTiming : public ::testing::Test {
protected:
    void SetUp() override {
        painel.setTimeOut_KeepAlive_GPRS(10);
        // The two keep-alive limits differ, so a device that picked the wrong one would report its
        // fault at 3 minutes instead of 10.
        painel.setTimeOut_KeepAlive_Ethernet(3);
        painel.setTimeOut_Desconectar(5);
        painel.setRelogio(relogio);
        painel.setObservador(&ouvinte);
        RecebeMensagem();
    }

    void RecebeMensagem() { painel.setHoraUltimoEventoRecebido(relogio.elapsedMs()); }

    // Steps the clock, runs one supervision pass and answers what the
    // listener was told during it.
    std::string PassoSegundos(qint64 segundos) {
        relogio.advanceSeconds(segundos);
        // Emptied before the pass, so the answer holds the calls of this pass alone; two calls
        // would read "falha desconexao".
        ouvinte.chamadas.clear();
        painel.CheckTimes();
        return ouvinte.chamadas.join(' ').toStdString();
    }

    // EsperandoRestauracao, GerouEventoFalhaKeepAlive, LiberadoDesconexao.
    std::string Flags() const {
        return std::string(painel.EsperandoRestauracao() ? "E" : "-") +
               (painel.GerouEventoFalhaKeepAlive() ? "G" : "-") + (painel.LiberadoDesconexao() ? "L" : "-");
    }

    platform::ManualClock relogio;
    TOuvinte ouvinte;
    // Declared after the clock and the listener, so it is destroyed before the two objects that
    // SetUp attaches to it.
    TDispositivo painel =
        TDispositivo::ProtocoloAntigo("356789012345678", "AABBCCDDEEFF", "1.0", "0001", "0002", "ZENTRA20", true);
};

}  // namespace

TEST_F(KeepAliveTiming, FaultOnceThenDisconnectionThenRestoration) {
    EXPECT_EQ(PassoSegundos(10 * Minuto - 1), "");
    relogio.advanceMs(999);  // 599.999 s: fractions of a second do not count
    EXPECT_EQ(PassoSegundos(0), "");
    EXPECT_EQ(Flags(), "---");

    relogio.advanceMs(1);  // exactly the keep-alive limit
    EXPECT_EQ(PassoSegundos(0), "falha");
    EXPECT_EQ(Flags(), "EG-");
    EXPECT_EQ(PassoSegundos(0), "") << "a failure is reported once";
    EXPECT_EQ(Flags(), "EG-");

    // E stays set, and no second "falha" follows although G is cleared. The next step brings the
    // silence to 600 + 299 = 899 s, one second short of 10 + 5 minutes.
    painel.setGerouEventoFalhaKeepAlive(false);  // the listener stored its event
    relogio.setNow(relogio.now().addDays(-1));   // a wall-clock jump changes nothing
    EXPECT_EQ(PassoSegundos(5 * Minuto - 1), "");
    EXPECT_EQ(PassoSegundos(1), "desconexao");
    EXPECT_EQ(Flags(), "E-L");
    // Unlike the fault, the disconnection is told again on a later pass, here at 930 s.
    EXPECT_EQ(PassoSegundos(30), "desconexao");

    // A message arrives: the receiver restores the device.
    RecebeMensagem();
    painel.setEsperandoRestauracao(false);
    EXPECT_EQ(PassoSegundos(1), "");
    EXPECT_EQ(Flags(), "---");
    EXPECT_EQ(PassoSegundos(10 * Minuto - 1), "falha") << "a new silence is a new failure";
}

TEST_F(KeepAliveTiming, PendingOrBlockedDeviceGetsNoFaultButIsDisconnected) {
    for (const char* situacao : {"PENDENTE", "BLOQUEADO"}) {
        painel.setSituacao(situacao);
        // Restarts the silence for the second round, which would otherwise begin already at the
        // disconnection limit.
        RecebeMensagem();
        EXPECT_EQ(PassoSegundos(10 * Minuto), "") << situacao;
        EXPECT_EQ(PassoSegundos(5 * Minuto), "desconexao") << situacao;
        EXPECT_EQ(Flags(), "--L") << situacao;
    }
}

TEST_F(KeepAliveTiming, LimitsOfAnHourOrMoreAndSilencesOverADay) {
    painel.setTimeOut_KeepAlive_GPRS(75);
    painel.setTimeOut_Desconectar(26);  // together 101 minutes
    EXPECT_EQ(PassoSegundos(60 * Minuto), "");
    EXPECT_EQ(PassoSegundos(15 * Minuto), "falha");
    EXPECT_EQ(PassoSegundos(25 * Minuto), "");  // 100 minutes
    EXPECT_EQ(PassoSegundos(1 * Minuto), "desconexao");
    EXPECT_EQ(PassoSegundos(24 * 60 * Minuto), "desconexao");
}

TEST_F(KeepAliveTiming, AfterReportedDisconnectionTimesCountFromTheReport) {
    relogio.advanceSeconds(9 * Minuto);
    painel.setRecebeuEventoDesconexao(true);
    painel.setHoraPedidoDesconexao(relogio.elapsedMs());

    relogio.advanceSeconds(9 * Minuto);  // 18 minutes after the last message
    EXPECT_FALSE(painel.CheckTimesFalhaKeepAlivePorPedidoDeDesconexao());
    relogio.advanceSeconds(1 * Minuto);
    // These checks set the flags themselves: CheckTimes does not run in this test, yet Flags ends
    // as "EGL". The report came at minute 9, so the limits fall at minutes 19 and 24.
    EXPECT_TRUE(painel.CheckTimesFalhaKeepAlivePorPedidoDeDesconexao());
    EXPECT_FALSE(painel.CheckTempoLimitePorPedidoDeDesconexao());
    relogio.advanceSeconds(5 * Minuto);
    EXPECT_TRUE(painel.CheckTempoLimitePorPedidoDeDesconexao());
    EXPECT_EQ(Flags(), "EGL");
    EXPECT_TRUE(ouvinte.chamadas.isEmpty()) << "these checks do not tell the listener";
}

TEST_F(KeepAliveTiming, EthernetLinkUsesTheEthernetLimit) {
    // The assignment replaces the whole device, so limits, clock and listener have to be given
    // again. The limits now fall at 180 s and 480 s.
    painel = TDispositivo::ProtocoloAntigo("FFFFFFFFFFFFFFF", "AABBCCDDEEFF", "1.0", "0001", "", "ZENTRA20", true);
    painel.setTimeOut_KeepAlive_GPRS(10);
    painel.setTimeOut_KeepAlive_Ethernet(3);
    painel.setTimeOut_Desconectar(5);
    painel.setRelogio(relogio);
    painel.setObservador(&ouvinte);
    RecebeMensagem();
    EXPECT_EQ(PassoSegundos(3 * Minuto - 1), "");
    EXPECT_EQ(PassoSegundos(1), "falha");
    EXPECT_EQ(PassoSegundos(5 * Minuto), "desconexao");
}

TEST_F(KeepAliveTiming, WithoutListenerFlagsStillFollow) {
    // One step of 15 minutes passes both limits, so a single CheckTimes must set all three flags
    // with no listener to call.
    painel.setObservador(nullptr);
    EXPECT_EQ(PassoSegundos(15 * Minuto), "");
    EXPECT_EQ(Flags(), "EGL");
}
