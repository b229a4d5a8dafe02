/*
 * Runs the receiver as a separate process and checks it from outside: by its two TCP ports, window
 * messages, SIGTERM, the rows it leaves and its day log. Database rows are put in place before
 * inicia, because the start-up itself changes them. As the process works on its own, the tests
 * poll with waitUntil for an effect before they go on.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <csignal>

#include "platform/MessageBus.h"
#include "support/ReceptorEmExecucao.h"

using testsupport::waitUntil;

namespace {

// The program as a whole: start-up, ports, and the window messages.
class ReceptorProgramaTest : public ReceptorEmExecucao {
protected:
    // P1 is ON-LINE before the program runs, so an OFF-LINE read later was written by the
    // receiver.
    void SetUp() override {
        ReceptorEmExecucao::SetUp();
        executa("insert into CLIENTE (ID_PRODUTO, IMEI, STATUS, SITUACAO) values ('P1', '1', 'ON-LINE', 'LIBERADO')");
    }
    // The pause lets the receiver read the bytes before the socket closes on return. A failed
    // ASSERT leaves only this helper, and the test goes on.
    void escreve(quint16 porta, const QByteArray& dados) {
        QTcpSocket s;
        s.connectToHost("127.0.0.1", porta);
        ASSERT_TRUE(s.waitForConnected(2000));
        s.write(dados);
        s.waitForBytesWritten(2000);
        testsupport::pause(100);
    }
};

}  // namespace

TEST_F(ReceptorProgramaTest, StartsWithTheResetEventEveryDeviceOffLineAndThePortsInTurn) {
    constexpr int atrasoMs = 3000;
    QElapsedTimer desdeOInicio;
    desdeOInicio.start();
    inicia(atrasoMs);
    ASSERT_TRUE(waitUntil([&] { return platform::windowExists(platform::kJanelaReceptor); }, EsperaMs));
    ASSERT_TRUE(waitUntil([&] { return aceita(portaDispositivos + 1); }, EsperaMs));
    const bool dispositivosJaAberta = aceita(portaDispositivos);
    // The clock started before the program, so a reading under 3000 ms means the delay cannot have
    // ended. At 3200 ms, an open port would prove nothing.
    if (desdeOInicio.elapsed() < atrasoMs) {
        EXPECT_FALSE(dispositivosJaAberta) << "the device port opens only after the delay";
    }
    EXPECT_TRUE(waitUntil([&] { return aceita(portaDispositivos); }, EsperaMs));
    // Written once the device port is held, right after it opens.
    EXPECT_TRUE(waitUntil([&] { return le("select STATUS from CLIENTE where ID_PRODUTO = 'P1'") == "OFF-LINE"; }));
    EXPECT_EQ(le("select count(*) from EVENTOS where DESCRICAO = 'RESET DO SOFTWARE' and CONTROLE = 'I'"), "1");
    EXPECT_EQ(le("select STATUS from CLIENTE where ID_PRODUTO = 'P1'"), "OFF-LINE");
}

TEST_F(ReceptorProgramaTest, StopReceivingThenCloseEndsTheProgramLeavingDeviceRowsAsTheyAre) {
    inicia();
    escreve(portaDispositivos, "#antes");
    ASSERT_TRUE(waitUntil([&] { return logDoDia().contains("#antes"); }));

    ASSERT_EQ(platform::sendMessage(platform::kJanelaReceptor, platform::CMD_RAPAR_RECEBER_EVENTO).status,
              platform::SendStatus::Handled);
    escreve(portaDispositivos, "#mudo");
    // Sent after #mudo as a marker: once it is logged, the absence of #mudo means something.
    escreve(portaDispositivos + 1, "#programador");
    ASSERT_TRUE(waitUntil([&] { return logDoDia().contains("#programador"); }));
    EXPECT_FALSE(logDoDia().contains("#mudo"));

    // Start-up set the row OFF-LINE; ON-LINE again, it shows whether closing writes to it.
    executa("update CLIENTE set STATUS = 'ON-LINE' where ID_PRODUTO = 'P1'");
    ASSERT_EQ(platform::sendMessage(platform::kJanelaReceptor, platform::CMD_FECHAR_RX_EVENTOS).status,
              platform::SendStatus::Handled);
    ASSERT_TRUE(programa.waitForFinished(5000));
    EXPECT_EQ(programa.exitCode(), 0);
    EXPECT_EQ(le("select STATUS from CLIENTE where ID_PRODUTO = 'P1'"), "ON-LINE");
}

// Asked to end by SIGTERM (as the system and the stop scripts ask), the
// receiver ends by itself, with its devices connected, as its close message
// makes it end.
TEST_F(ReceptorProgramaTest, SigtermEndsTheProgramWithDevicesConnected) {
    inicia();
    sim::SimPainelNovo& p = painelNovoLiberado("0000070001");
    const QByteArray evento = p.enviarEvento(p.proximoEvento());
    ASSERT_TRUE(sim::isAckForEvent(p.waitForReply(EsperaMs).value_or(""), evento));

    ASSERT_EQ(::kill(pid_t(programa.processId()), SIGTERM), 0);
    ASSERT_TRUE(programa.waitForFinished(EsperaMs));
    // Death by an unhandled signal would give CrashExit here.
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.exitCode(), 0);
}
