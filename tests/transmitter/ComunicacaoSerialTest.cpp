#include <gtest/gtest.h>

#include <QStringList>
#include <deque>
#include <vector>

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

    // Runs the line's timer until the next heartbeat goes out (after the
    // waits and quiet lines on the way); true when it is written.
    bool proximoTick(bool portaAberta = true) {
        for (int prazo = 0; prazo < 10; ++prazo) {
            const std::optional<qint64> falta = com.msAteProximoPrazo();
            EXPECT_TRUE(falta.has_value());
            clock.advanceMs(falta.value_or(0));
            com.atualiza();
            if (com.tomaVez() == TVez::HeartBeat) {
                if (!com.iniciaEnvioHeartBeat(portaAberta)) return false;
                com.heartBeatEscrito();
                return true;
            }
        }
        ADD_FAILURE() << "no heartbeat";
        return false;
    }

    // The event `id` written on the open port.
    void enviaEvento(qint64 id) {
        ASSERT_TRUE(com.iniciaEnvioEvento(true));
        com.eventoEscrito(id);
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
    com.atualiza();
    EXPECT_EQ(com.tomaVez(), TVez::Nada);
    EXPECT_EQ(com.msAteProximoPrazo(), 1);
    clock.advanceMs(1);
    com.atualiza();
    EXPECT_EQ(com.tomaVez(), TVez::HeartBeat);
    EXPECT_TRUE(com.iniciaEnvioHeartBeat(true));
    com.heartBeatEscrito();
    EXPECT_EQ(com.contHeartBeatPerdidos(), 1);
    EXPECT_EQ(com.intervaloHeartBeat(), aposFalha);
    EXPECT_EQ(com.msAteProximoPrazo(), aposFalha);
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
    EXPECT_EQ(com.msAteProximoPrazo(), normal);  // a whole normal interval from the answer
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
    enviaEvento(7);
    // The port is closed from here on (a settings reload that could not reopen it).
    com.portaFechada();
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
    enviaEvento(11);
    EXPECT_FALSE(com.aguardandoReconhecimentoHeartBeat());
    EXPECT_EQ(com.msAteProximoPrazo(), normal);
    clock.advanceMs(normal - 1);
    com.atualiza();
    EXPECT_EQ(com.tomaVez(), TVez::Nada);
    clock.advanceMs(1);
    com.atualiza();
    // Due while the event awaits its answer: it goes once the event is answered.
    EXPECT_EQ(com.tomaVez(), TVez::Nada);
    clock.advanceMs(300);
    EXPECT_EQ(com.trataRecepcao(ACK).marcarEnviado, 11);
    EXPECT_EQ(com.tomaVez(), TVez::HeartBeat);
    EXPECT_TRUE(com.iniciaEnvioHeartBeat(true));
    EXPECT_EQ(com.contHeartBeatPerdidos(), 0);
    EXPECT_EQ(com.intervaloHeartBeat(), normal);
    EXPECT_TRUE(com.aguardandoReconhecimentoHeartBeat());
}

TEST_F(Link, AcknowledgementMarksExactlyTheEventLastWritten) {
    enviaEvento(42);
    TRecepcao r = com.trataRecepcao("x*y");
    EXPECT_TRUE(r.reconhecimento);
    EXPECT_EQ(r.marcarEnviado, 42);
    EXPECT_TRUE(r.enviarProximo);

    // Right after it, more bytes are the rest of that answer (a read may cut
    // it in two): they change nothing.
    clock.advanceMs(TComunicacaoSerial::kPausaResposta);
    r = com.trataRecepcao("?");
    EXPECT_FALSE(r.reconhecimento);
    EXPECT_FALSE(r.descartada);
    EXPECT_FALSE(r.marcarEnviado.has_value());
    EXPECT_FALSE(r.enviarProximo);
    EXPECT_TRUE(gravados.isEmpty());

    // A second acknowledgement later, with no frame awaiting it, is a stray.
    clock.advanceMs(TComunicacaoSerial::kPausaResposta + 1);
    r = com.trataRecepcao("?");
    EXPECT_TRUE(r.descartada);
    EXPECT_FALSE(r.marcarEnviado.has_value());
    EXPECT_FALSE(r.enviarProximo);
}

// The monitoring software answered with no frame awaiting: it answers late,
// and its next answer may land in any frame's wait.
TEST_F(Link, StrayHoldsEventsAndShowsTheFailureUntilThreeHeartbeatsInARowAnswerInTime) {
    proximoTick();
    com.trataRecepcao(ACK);
    clock.advanceMs(1000);
    TRecepcao r = com.trataRecepcao(ACK);
    EXPECT_TRUE(r.descartada);
    EXPECT_TRUE(r.ficouAtrasado);
    EXPECT_FALSE(r.enviarProximo);
    EXPECT_EQ(gravados, QStringList{"T"});

    com.pedeEnvio();
    EXPECT_EQ(com.tomaVez(), TVez::Nada);  // held
    const auto heartBeatRespondido = [&] {
        EXPECT_TRUE(proximoTick());  // the heartbeats go on ahead of the held send
        return com.trataRecepcao(ACK);
    };
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(heartBeatRespondido().voltouAoPrazo);
    clock.advanceMs(1000);
    r = com.trataRecepcao(ACK);  // another stray: the count starts again
    EXPECT_TRUE(r.descartada);
    EXPECT_FALSE(r.ficouAtrasado);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(heartBeatRespondido().voltouAoPrazo);
        EXPECT_EQ(com.tomaVez(), TVez::Nada);
    }
    EXPECT_EQ(gravados, QStringList{"T"});  // answers in time do not clear it meanwhile

    r = heartBeatRespondido();
    EXPECT_TRUE(r.voltouAoPrazo);
    EXPECT_EQ(gravados, (QStringList{"T", "F"}));
    EXPECT_EQ(com.tomaVez(), TVez::Evento);  // the send asked for while held
}

// A frame whose wait ends without a single byte may still get its answer,
// later than the quiet line: events wait for three heartbeats answered in
// time. A refusal is an answer in time; the unanswered count alone speaks
// for the link.
TEST_F(Link, FrameLeftWithoutAByteHoldsEventsARefusedOneDoesNot) {
    enviaEvento(1);
    com.trataRecepcao("\x15");
    clock.advanceMs(aposFalha);
    com.atualiza();
    EXPECT_EQ(com.heartBeatsAConfirmar(), 0);

    clock.advanceMs(2 * aposFalha);
    com.atualiza();
    ASSERT_TRUE(com.linhaLivre());
    enviaEvento(1);
    clock.advanceMs(aposFalha);
    com.atualiza();
    EXPECT_EQ(com.heartBeatsAConfirmar(), TComunicacaoSerial::kHeartBeatsNoPrazo);
    EXPECT_FALSE(com.atrasado());
    EXPECT_TRUE(gravados.isEmpty());
}

TEST_F(Link, NoFrameIsWrittenWhileAnotherAwaitsItsAnswer) {
    proximoTick();  // a heartbeat awaits
    com.pedeEnvio();
    EXPECT_EQ(com.tomaVez(), TVez::Nada);
    const TRecepcao r = com.trataRecepcao(ACK);
    EXPECT_FALSE(r.marcarEnviado.has_value());  // the heartbeat's answer
    EXPECT_EQ(com.tomaVez(), TVez::Evento);     // the send asked for meanwhile
    enviaEvento(42);
    EXPECT_EQ(com.tomaVez(), TVez::Nada);
    EXPECT_EQ(com.trataRecepcao(ACK).marcarEnviado, 42);
}

TEST_F(Link, PortClosingForgetsTheFrameThatAwaited) {
    enviaEvento(42);
    com.portaFechada();
    EXPECT_TRUE(com.linhaLivre());
    EXPECT_FALSE(com.trataRecepcao(ACK).marcarEnviado.has_value());
}

TEST_F(Link, BytesWithoutAcknowledgementMarkNothingAndSendNothing) {
    enviaEvento(42);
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
    EXPECT_FALSE(com.iniciaEnvioEvento(false));
    EXPECT_TRUE(com.aguardandoReconhecimentoHeartBeat());
    EXPECT_EQ(com.msAteProximoPrazo(), normal);
    EXPECT_FALSE(com.trataRecepcao(ACK).marcarEnviado.has_value());
}

TEST_F(Link, LinkNeitherOnNorOffWritesNothingAndMarksNothing) {
    com.configura(cliente("X"));
    clock.advanceMs(1000);
    EXPECT_FALSE(com.iniciaEnvioEvento(true));
    EXPECT_FALSE(com.aguardandoReconhecimentoHeartBeat());  // as if the event had gone out
    EXPECT_EQ(com.msAteProximoPrazo(), normal - 1000);      // the heartbeat timer is not restarted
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
    EXPECT_EQ(com.msAteProximoPrazo(), 10000);
    EXPECT_TRUE(com.aguardandoReconhecimentoHeartBeat());  // a reload answers nothing
}

TEST_F(Link, LinkSwitchedOffKeepsTheTimerAsItWas) {
    proximoTick();
    clock.advanceMs(1000);
    com.configura(cliente("F"));
    EXPECT_EQ(com.contHeartBeatPerdidos(), 0);
    EXPECT_EQ(com.intervaloHeartBeat(), aposFalha);
    EXPECT_EQ(com.msAteProximoPrazo(), aposFalha - 1000);
    EXPECT_FALSE(proximoTick(false));
}

TEST(LinkSemConfiguracao, TimerIsOffUntilConfiguredAndNeverTicksWithoutInterval) {
    platform::ManualClock clock;
    TComunicacaoSerial com(clock, "F", [](const QString&) { return true; });
    EXPECT_FALSE(com.msAteProximoPrazo().has_value());
    com.configura(cliente("F"));  // switched off at start: the timer stays off
    clock.advanceMs(10 * normal);
    com.atualiza();
    EXPECT_EQ(com.tomaVez(), TVez::Nada);

    TSoftwareCliente semIntervalo = cliente();
    semIntervalo.Intervalo_HeartBeat = 0;
    com.configura(semIntervalo);
    clock.advanceMs(10 * normal);
    EXPECT_FALSE(com.msAteProximoPrazo().has_value());
    com.atualiza();
    EXPECT_EQ(com.tomaVez(), TVez::Nada);
}

// ---------------------------------------------------------------------------
// Answers that come late, on a simulated line

namespace {

constexpr qint64 kAposFalha = 2000;

struct Quadro {
    qint64 em;
    std::optional<qint64> evento;  // none for a heartbeat
};

// The program and the monitoring software on one line, on the fake clock:
// the program sends whenever its turn comes (events 1, 2, ... pending, each
// until it is marked), the monitoring software answers every frame a fixed
// time after it was written.
class LinhaSimulada {
public:
    LinhaSimulada(qint64 atrasoMs, qint64 normalMs, bool eventosPendentes)
        : m_atraso(atrasoMs), m_eventosPendentes(eventosPendentes) {
        TSoftwareCliente c = cliente();
        c.Intervalo_HeartBeat = normalMs;
        c.Intervalo_HeartBeat_se_nao_respondido = kAposFalha;
        m_com.configura(c);
    }

    static constexpr qint64 kSemPedido = -1;

    // Runs until `ate`; a send is asked for at `pedidoEm` (as the console's
    // message asks for it, whatever the line is doing), unless kSemPedido.
    void roda(qint64 ate, qint64 pedidoEm = kSemPedido) {
        while (m_clock.elapsedMs() < ate) {
            const qint64 agora = m_clock.elapsedMs();
            qint64 t = ate;
            if (const std::optional<qint64> prazo = m_com.msAteProximoPrazo()) t = std::min(t, agora + *prazo);
            if (!m_respostas.empty()) t = std::min(t, m_respostas.front().first);
            if (pedidoEm != kSemPedido) t = std::min(t, pedidoEm);
            m_clock.advanceMs(t - agora);
            if (pedidoEm != kSemPedido && t == pedidoEm) {
                m_com.pedeEnvio();
                pedidoEm = kSemPedido;
            } else if (!m_respostas.empty() && t == m_respostas.front().first) {
                responde();
            } else {
                m_com.atualiza();
            }
            usaLinha();
        }
    }

    // The monitoring software starts again and from now on answers after
    // atrasoMs; answers it still had to give are lost.
    void respondeDeAgoraEmDiante(qint64 atrasoMs) {
        m_atraso = atrasoMs;
        m_respostas.clear();
    }

    qint64 agora() const { return m_clock.elapsedMs(); }

    std::vector<Quadro> quadros;
    std::vector<qint64> marcados;
    int descartadas = 0;
    QStringList gravados;  // STATUS.FALHA_COMUNICACAO

private:
    void responde() {
        const Quadro respondido = quadros[size_t(m_respostas.front().second)];
        m_respostas.pop_front();
        const TRecepcao r = m_com.trataRecepcao(ACK);
        if (r.descartada) ++descartadas;
        if (r.marcarEnviado) {
            EXPECT_EQ(r.marcarEnviado, respondido.evento) << "an answer marked what it did not answer";
            EXPECT_LE(agora() - respondido.em, kAposFalha) << "marked by an answer that came late";
            marcados.push_back(*r.marcarEnviado);
            ++m_proximoEvento;
        }
        if (r.enviarProximo) m_com.pedeEnvio();
    }

    void usaLinha() {
        for (TVez vez; (vez = m_com.tomaVez()) != TVez::Nada;) {
            if (vez == TVez::HeartBeat && m_com.iniciaEnvioHeartBeat(true)) {
                m_com.heartBeatEscrito();
                escreveu(std::nullopt);
            } else if (vez == TVez::Evento && m_eventosPendentes && m_com.iniciaEnvioEvento(true)) {
                m_com.eventoEscrito(m_proximoEvento);
                escreveu(m_proximoEvento);
            }
        }
    }

    void escreveu(std::optional<qint64> evento) {
        quadros.push_back({m_clock.elapsedMs(), evento});
        m_respostas.emplace_back(m_clock.elapsedMs() + m_atraso, qsizetype(quadros.size() - 1));
    }

    platform::ManualClock m_clock;
    TComunicacaoSerial m_com{m_clock, "F", [this](const QString& v) {
                                 gravados << v;
                                 return true;
                             }};
    qint64 m_atraso;
    bool m_eventosPendentes;
    qint64 m_proximoEvento = 1;
    std::deque<std::pair<qint64, qsizetype>> m_respostas;  // when, and the frame it answers
};

// How late the monitoring software answers, the normal heartbeat interval,
// and whether the first frame is an event (a send asked for at once) or a
// heartbeat (a send asked for just after it).
using CasoAtrasado = std::tuple<qint64, qint64, bool>;

class RespostasAtrasadas : public ::testing::TestWithParam<CasoAtrasado> {};

}  // namespace

// Whatever the lateness, an answer marks only the event it answers, and only
// in its wait (checked at every answer): a late answer that lands in the wait
// of a later heartbeat may pass for that heartbeat's, never for an event's.
TEST_P(RespostasAtrasadas, NoEventIsMarkedWithoutItsOwnTimelyAnswer) {
    const auto [atraso, normal, eventoPrimeiro] = GetParam();
    LinhaSimulada linha(atraso, normal, true);
    linha.roda(20 * (normal + atraso), eventoPrimeiro ? 0 : normal + 100);

    EXPECT_TRUE(linha.marcados.empty());
    ASSERT_GE(linha.quadros.size(), 5u);
    EXPECT_EQ(linha.quadros[0].evento.has_value(), eventoPrimeiro);
    EXPECT_GT(linha.descartadas, 0);
    ASSERT_FALSE(linha.gravados.isEmpty());
    EXPECT_EQ(linha.gravados.first(), "T");  // the link shows its failure instead

    // Answers in time again: the events go out, each marked by its own answer.
    linha.respondeDeAgoraEmDiante(5);
    linha.roda(linha.agora() + 5 * normal + 3 * kAposFalha);
    ASSERT_GE(linha.marcados.size(), 2u);
    for (size_t i = 0; i < linha.marcados.size(); ++i) EXPECT_EQ(linha.marcados[i], qint64(i + 1));
    EXPECT_EQ(linha.gravados.last(), "F");
}

std::string nomeDoCaso(const ::testing::TestParamInfo<CasoAtrasado>& info) {
    return std::string(std::get<2>(info.param) ? "EventFirst" : "HeartbeatFirst") + "Late" +
           std::to_string(std::get<0>(info.param)) + "msEvery" + std::to_string(std::get<1>(info.param)) + "ms";
}

INSTANTIATE_TEST_SUITE_P(Atrasos, RespostasAtrasadas,
                         ::testing::Combine(::testing::Values<qint64>(2500, 6500, 7500, 9000, 11500),
                                            ::testing::Values<qint64>(1000, 5000, 30000), ::testing::Bool()),
                         nomeDoCaso);

TEST(RespostasProntas, EveryEventIsMarkedByItsOwnAnswer) {
    LinhaSimulada linha(5, 1000, true);
    linha.roda(10000, 1100);
    ASSERT_GE(linha.marcados.size(), 100u);
    for (size_t i = 0; i < linha.marcados.size(); ++i) EXPECT_EQ(linha.marcados[i], qint64(i + 1));
    EXPECT_EQ(linha.descartadas, 0);
}

TEST(RespostasProntas, KeepTheHeartbeatSchedule) {
    LinhaSimulada linha(5, 1000, false);
    linha.roda(20000);
    ASSERT_GE(linha.quadros.size(), 10u);
    // The first heartbeat finds no answer since start and is counted; from
    // its answer on, one every normal interval.
    for (size_t i = 2; i < linha.quadros.size(); ++i)
        EXPECT_EQ(linha.quadros[i].em - linha.quadros[i - 1].em, 1000) << i;
    EXPECT_TRUE(linha.gravados.isEmpty());
}
