#include <gtest/gtest.h>

#include <QStringList>

#include "platform/ManualClock.h"
#include "transmitter/TComunicacaoSerial.h"

using namespace tx;

namespace {

constexpr qint64 normal = 40000;     // FREQ_HEARTBEAT 40
constexpr qint64 aposFalha = 50000;  // FREQ_HEARTBEAT_APOS_FALHA 50
const QByteArray ACK("\x06");

TSoftwareCliente cliente(QString ativada = "T", QString tentativas = "3") {
    TLinhaMonitoramento l;
    l.comunicacaoAtivada = ativada;
    l.freqHeartbeat = 40;
    l.freqHeartbeatAposFalha = 50;
    l.numTentativasHeartbeat = tentativas;
    return TSoftwareCliente::carrega(l);
}

// A link on a fake clock whose writes of STATUS.FALHA_COMUNICACAO are recorded.
class Link : public ::testing::Test {
protected:
    explicit Link(QString falhaInicial = "F")
        : com(clock, falhaInicial, [this](const QString& v) {
              gravados << v;
              return gravacaoFunciona;
          }) {
        com.configura(cliente());
    }

    // Runs the heartbeat timer up to its next tick and handles it.
    bool proximoTick(bool portaAberta = true) {
        const std::optional<qint64> falta = com.msAteHeartBeat();
        EXPECT_TRUE(falta.has_value());
        clock.advanceMs(falta.value_or(0));
        EXPECT_TRUE(com.heartBeatDevido());
        return com.tickHeartBeat(portaAberta);
    }

    platform::ManualClock clock;
    QStringList gravados;
    bool gravacaoFunciona = true;
    TComunicacaoSerial com;
};

class LinkComFalhaJaIndicada : public Link {
protected:
    LinkComFalhaJaIndicada() : Link("T") {}
};

}  // namespace

TEST_F(Link, FirstHeartbeatAtTheNormalIntervalThenAfterFailureWhileUnanswered) {
    EXPECT_TRUE(com.aguardandoReconhecimentoHeartBeat());  // nothing answered since start
    clock.advanceMs(normal - 1);
    EXPECT_FALSE(com.heartBeatDevido());
    EXPECT_EQ(com.msAteHeartBeat(), 1);
    clock.advanceMs(1);
    EXPECT_TRUE(com.heartBeatDevido());
    EXPECT_TRUE(com.tickHeartBeat(true));
    EXPECT_EQ(com.contHeartBeatPerdidos(), 1);
    EXPECT_EQ(com.intervaloHeartBeat(), aposFalha);
    EXPECT_EQ(com.msAteHeartBeat(), aposFalha);
}

TEST_F(Link, SilentLineRaisesTheFailureOnceAtTheTickAfterTheAllowedAttempts) {
    for (int tick = 1; tick <= 3; ++tick) {
        proximoTick();
        EXPECT_EQ(com.contHeartBeatPerdidos(), tick);
    }
    EXPECT_TRUE(gravados.isEmpty());
    proximoTick();
    EXPECT_EQ(gravados, QStringList{"T"});
    EXPECT_EQ(com.falhaComunicacao(), "T");
    proximoTick();
    proximoTick();
    EXPECT_EQ(com.contHeartBeatPerdidos(), 4);  // stops one past the attempts
    EXPECT_EQ(gravados, QStringList{"T"});

    // Any byte clears the failure, once; only an acknowledgement restores the interval.
    com.trataRecepcao("x");
    com.trataRecepcao("y");
    EXPECT_EQ(gravados, (QStringList{"T", "F"}));
    EXPECT_EQ(com.contHeartBeatPerdidos(), 0);
    EXPECT_EQ(com.intervaloHeartBeat(), aposFalha);
    EXPECT_TRUE(com.aguardandoReconhecimentoHeartBeat());

    clock.advanceMs(1000);
    com.trataRecepcao(ACK);
    EXPECT_FALSE(com.aguardandoReconhecimentoHeartBeat());
    EXPECT_EQ(com.intervaloHeartBeat(), normal);
    EXPECT_EQ(com.msAteHeartBeat(), normal);  // a whole normal interval from the answer
    EXPECT_EQ(gravados, (QStringList{"T", "F"}));
}

TEST_F(Link, AnsweredHeartbeatsAreNotCounted) {
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(proximoTick());
        com.trataRecepcao(ACK);
    }
    EXPECT_EQ(com.contHeartBeatPerdidos(), 0);
    EXPECT_EQ(com.intervaloHeartBeat(), normal);
    EXPECT_TRUE(gravados.isEmpty());
}

TEST_F(Link, ClosedPortWritesNothingButCountsTheHeartbeatsAsUnanswered) {
    for (int tick = 1; tick <= 4; ++tick) EXPECT_FALSE(proximoTick(false));
    EXPECT_EQ(gravados, QStringList{"T"});
}

TEST_F(Link, PortThatClosesAfterAnEventStillLeadsToTheFailure) {
    proximoTick();
    com.trataRecepcao(ACK);
    ASSERT_TRUE(com.iniciaEnvioEvento(7, true));
    // The port is closed from here on (a settings reload that could not reopen it).
    EXPECT_FALSE(proximoTick(false));  // the heartbeat after an event is never counted
    EXPECT_EQ(com.contHeartBeatPerdidos(), 0);
    for (int tick = 1; tick <= 4; ++tick) proximoTick(false);
    EXPECT_EQ(gravados, QStringList{"T"});
}

TEST_F(LinkComFalhaJaIndicada, SilentLineWritesNothingAndTheFirstByteWritesF) {
    for (int tick = 1; tick <= 6; ++tick) proximoTick();
    EXPECT_TRUE(gravados.isEmpty());
    com.trataRecepcao("\x15");
    EXPECT_EQ(gravados, QStringList{"F"});
}

TEST_F(Link, FailedStatusWriteIsTriedAgain) {
    gravacaoFunciona = false;
    for (int tick = 1; tick <= 5; ++tick) proximoTick();
    EXPECT_EQ(gravados, (QStringList{"T", "T"}));
    EXPECT_EQ(com.falhaComunicacao(), "F");
    gravacaoFunciona = true;
    proximoTick();
    EXPECT_EQ(com.falhaComunicacao(), "T");
    proximoTick();
    EXPECT_EQ(gravados, (QStringList{"T", "T", "T"}));
}

TEST_F(Link, EventRestartsTheHeartbeatAndItsNextHeartbeatIsNotCounted) {
    clock.advanceMs(30000);
    EXPECT_TRUE(com.iniciaEnvioEvento(11, true));
    EXPECT_FALSE(com.aguardandoReconhecimentoHeartBeat());
    EXPECT_EQ(com.msAteHeartBeat(), normal);
    clock.advanceMs(normal - 1);
    EXPECT_FALSE(com.heartBeatDevido());
    clock.advanceMs(1);
    EXPECT_TRUE(com.tickHeartBeat(true));
    EXPECT_EQ(com.contHeartBeatPerdidos(), 0);
    EXPECT_EQ(com.intervaloHeartBeat(), normal);
    EXPECT_TRUE(com.aguardandoReconhecimentoHeartBeat());
}

TEST_F(Link, AcknowledgementMarksExactlyTheEventLastWritten) {
    ASSERT_TRUE(com.iniciaEnvioEvento(42, true));
    TRecepcao r = com.trataRecepcao("x*y");
    EXPECT_TRUE(r.reconhecimento);
    EXPECT_EQ(r.marcarEnviado, 42);
    EXPECT_TRUE(r.enviarProximo);

    r = com.trataRecepcao("?");  // a second acknowledgement for the same event
    EXPECT_TRUE(r.reconhecimento);
    EXPECT_FALSE(r.marcarEnviado.has_value());
    EXPECT_TRUE(r.enviarProximo);
}

TEST_F(Link, HeartbeatWrittenAfterAnEventTakesItsAcknowledgement) {
    ASSERT_TRUE(com.iniciaEnvioEvento(42, true));
    proximoTick();
    const TRecepcao r = com.trataRecepcao(ACK);
    EXPECT_FALSE(r.marcarEnviado.has_value());  // the event stays pending...
    EXPECT_TRUE(r.enviarProximo);               // ...and is the next frame sent
    EXPECT_FALSE(com.aguardandoReconhecimentoHeartBeat());
}

TEST_F(Link, BytesWithoutAcknowledgementMarkNothingAndSendNothing) {
    ASSERT_TRUE(com.iniciaEnvioEvento(42, true));
    TRecepcao r = com.trataRecepcao("NAK\x15");
    EXPECT_FALSE(r.reconhecimento);
    EXPECT_FALSE(r.marcarEnviado.has_value());
    EXPECT_FALSE(r.enviarProximo);
    r = com.trataRecepcao(ACK);  // the event is still the last frame written
    EXPECT_EQ(r.marcarEnviado, 42);

    r = com.trataRecepcao("");
    EXPECT_FALSE(r.enviarProximo);
}

TEST_F(Link, EventOnAClosedPortChangesNothing) {
    EXPECT_FALSE(com.iniciaEnvioEvento(42, false));
    EXPECT_TRUE(com.aguardandoReconhecimentoHeartBeat());
    EXPECT_EQ(com.msAteHeartBeat(), normal);
    EXPECT_FALSE(com.trataRecepcao(ACK).marcarEnviado.has_value());
}

TEST_F(Link, LinkNeitherOnNorOffWritesNothingAndMarksNothing) {
    com.configura(cliente("X"));
    clock.advanceMs(1000);
    EXPECT_FALSE(com.iniciaEnvioEvento(42, true));
    EXPECT_FALSE(com.aguardandoReconhecimentoHeartBeat());  // as if the event had gone out
    EXPECT_EQ(com.msAteHeartBeat(), normal - 1000);         // the heartbeat timer is not restarted
    EXPECT_FALSE(proximoTick(true));
    EXPECT_FALSE(com.trataRecepcao("*").marcarEnviado.has_value());
}

TEST_F(Link, ReloadResetsTheCountAndTheTimer) {
    proximoTick();
    proximoTick();
    ASSERT_EQ(com.contHeartBeatPerdidos(), 2);
    clock.advanceMs(1000);
    TSoftwareCliente novo = cliente();
    novo.Intervalo_HeartBeat = 10000;
    com.configura(novo);
    EXPECT_EQ(com.contHeartBeatPerdidos(), 0);
    EXPECT_EQ(com.intervaloHeartBeat(), 10000);
    EXPECT_EQ(com.msAteHeartBeat(), 10000);
    EXPECT_TRUE(com.aguardandoReconhecimentoHeartBeat());  // a reload answers nothing
}

TEST_F(Link, LinkSwitchedOffKeepsTheTimerAsItWas) {
    proximoTick();
    clock.advanceMs(1000);
    com.configura(cliente("F"));
    EXPECT_EQ(com.contHeartBeatPerdidos(), 0);
    EXPECT_EQ(com.intervaloHeartBeat(), aposFalha);
    EXPECT_EQ(com.msAteHeartBeat(), aposFalha - 1000);
    EXPECT_FALSE(proximoTick(false));
}

TEST(LinkSemConfiguracao, TimerIsOffUntilConfiguredAndNeverTicksWithoutInterval) {
    platform::ManualClock clock;
    TComunicacaoSerial com(clock, "F", [](const QString&) { return true; });
    EXPECT_FALSE(com.msAteHeartBeat().has_value());
    com.configura(cliente("F"));  // switched off at start: the timer stays off
    clock.advanceMs(10 * normal);
    EXPECT_FALSE(com.heartBeatDevido());

    TSoftwareCliente semIntervalo = cliente();
    semIntervalo.Intervalo_HeartBeat = 0;
    com.configura(semIntervalo);
    clock.advanceMs(10 * normal);
    EXPECT_FALSE(com.msAteHeartBeat().has_value());
    EXPECT_FALSE(com.heartBeatDevido());
}
