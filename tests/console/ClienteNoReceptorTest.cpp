// The console's link to the real receiver program, with simulated panels and
// modules on its device port: commands reach their devices and the waits end
// as the devices answer.
#include <QSignalSpy>
#include <QTimer>
#include <utility>

#include "MensagensGravadas.h"
#include "console/TClienteReceptor.h"
#include "sim/Bytes.h"
#include "sim/MensagensAntigas.h"
#include "sim/QuadrosNovos.h"
#include "sim/RespostasEsperadas.h"
#include "sim/SimPainelAntigo.h"
#include "sim/SimPainelNovo.h"
#include "support/ReceptorEmExecucao.h"

using namespace console;
using namespace sim;
using testsupport::waitUntil;

namespace {

// Each test gets a running receiver and a console client already connected to it. The helpers
// connect a simulated device, wait until the receiver has released it and return a reference, so
// that a test can send commands to it at once.
class ClienteNoReceptorTest : public ReceptorEmExecucao {
protected:
    void SetUp() override {
        ReceptorEmExecucao::SetUp();
        // The setting has to be in the configuration before inicia(), so that the receiver starts
        // with it.
        pasta.addConfigLine("ENDERECOS_SOFTWARE=127.0.0.1");
        inicia();
        cliente.ConfiguraClientSocket("127.0.0.1", portaDispositivos);
        ASSERT_TRUE(waitUntil([&] { return cliente.Conectado(); }, EsperaMs));
        // Conectado() speaks for the console's end alone; the log line shows that the receiver has
        // read the console's identification. Without this second wait a command could be sent too
        // early.
        ASSERT_TRUE(waitUntil([&] { return logDoDia().contains("Id: VELTRACOM20"); }, EsperaMs));
    }

    // The device as the device grid gives it.
    TDispositivoComandado dispositivo(const QByteArray& id) {
        // Reads the row in CLIENTE for this key, so the device must have identified itself first.
        // The coalesce turns a null version into an empty string.
        const QString onde = " from CLIENTE where ID_PRODUTO = '" + QString::fromLatin1(id) + "'";
        return {id, le("select TIPO" + onde), le("select coalesce(VERSAO, '')" + onde)};
    }
    SimPainelAntigo& modulo(const QByteArray& id6) {
        SimPainelAntigo& m = conectado<SimPainelAntigo>(TipoModuloAntigo::Dorvex, id6);
        m.identificar();
        // EXPECT is used in these helpers because ASSERT returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(m.waitForReply(isLiberado, EsperaMs));
        return m;
    }
    SimPainelAntigo& painelAntigo(const QByteArray& imei) {
        IdentificacaoPainelAntigo id;
        id.imei = imei;
        SimPainelAntigo& p = conectado<SimPainelAntigo>(id);
        p.identificar();
        EXPECT_TRUE(p.waitForReply(isLiberado, EsperaMs));
        // The status request that follows the release has the same bytes as the one
        // AtualizarZentra20 causes later. Waiting for it here keeps it from arriving after a test
        // has begun its command.
        EXPECT_TRUE(p.waitForReply([](const QByteArray& r) { return r == montarPedidoStatusPainel(); }, EsperaMs));
        return p;
    }
    SimPainelNovo& painelNovo(const QByteArray& serie) {
        // Adds the last four characters of the serial to 11 fixed digits: SERIE00001 gives the
        // 15-digit 356789012340001, so serials with different endings get different numbers.
        return painelNovoLiberado(serie, "35678901234" + serie.right(4));
    }

    // Declared before the client, which takes it in its constructor, and so destroyed after it;
    // the two spies follow the client for the same reason.
    MensagensGravadas mensagens;
    // The 3000 ms wait for an answer must stay below EsperaMs, or the test of the lost
    // confirmation would give up before the client does.
    TClienteReceptor cliente{mensagens, {.keepAliveMs = 60000, .esperaConfirmacaoMs = 3000}};
    QSignalSpy confirmado{&cliente, &TClienteReceptor::ComandoConfirmado};
    QSignalSpy semConfirmacao{&cliente, &TClienteReceptor::ComandoSemConfirmacao};
};

}  // namespace

TEST_F(ClienteNoReceptorTest, ComandoDeSaidaChegaAoModuloEEConfirmado) {
    SimPainelAntigo& m = modulo("123456");
    ASSERT_TRUE(cliente.EnviarComando(TComando::Pgm1, dispositivo(m.chave())));
    ASSERT_TRUE(waitUntil([&] { return m.recebido().endsWith("O"); }, EsperaMs));
    // The command has reached the module, but that does not end the wait; the module's own notice
    // does.
    EXPECT_TRUE(cliente.AguardandoConfirmacao());
    m.enviarAviso(AvisoModulo::Pgm1Ligada);
    ASSERT_TRUE(waitUntil([&] { return confirmado.size() == 1; }, EsperaMs));
    EXPECT_TRUE(mensagens.erros.isEmpty());
}

TEST_F(ClienteNoReceptorTest, QuadroLDesconectaOPainelNovo) {
    const QByteArray serie = "SERIE00001";
    SimPainelNovo& p = painelNovo(serie);
    const TDispositivoComandado d = dispositivo(serie);
    // The type and version choose the wire form. If they named an older protocol, the disconnect
    // would go out as a software command and the L frame would not be tested.
    ASSERT_TRUE(IsProtocoloNovo(d.tipo, d.versao)) << d.tipo.toStdString();
    ASSERT_TRUE(cliente.EnviarComando(TComando::Desconectar, d));
    EXPECT_TRUE(p.waitForDisconnected(EsperaMs));
    ASSERT_TRUE(waitUntil([&] { return confirmado.size() == 1; }, EsperaMs));
    EXPECT_EQ(le("select STATUS from CLIENTE where ID_PRODUTO = 'SERIE00001'"), "OFF-LINE");
}

TEST_F(ClienteNoReceptorTest, ARespostaDeOutroPainelNaoTerminaAEspera) {
    SimPainelAntigo& a = painelAntigo("356789012340001");
    SimPainelAntigo& b = painelAntigo("356789012340002");
    ASSERT_TRUE(cliente.EnviarComando(TComando::AtualizarZentra20, dispositivo(a.chave())));
    ASSERT_TRUE(a.waitForReply([](const QByteArray& r) { return r == montarPedidoStatusPainel(); }, EsperaMs));

    // Both panels send these same bytes, so the sender is the one thing that can tell the two
    // answers apart.
    const QByteArray resposta = montarRespostaPainel(0x88, umByte(0x0A) + QByteArray(48, 'b'));
    b.enviar(resposta);
    // Long enough for the other panel's report to come through, yet well inside the client's 3000
    // ms, so the wait cannot have ended by running out.
    testsupport::pause(500);
    EXPECT_TRUE(cliente.AguardandoConfirmacao());
    EXPECT_TRUE(confirmado.isEmpty());
    a.enviar(resposta);
    ASSERT_TRUE(waitUntil([&] { return confirmado.size() == 1; }, EsperaMs));
}

TEST_F(ClienteNoReceptorTest, ConfirmacaoPerdidaMostraAFalha) {
    SimPainelAntigo& m = modulo("123456");
    ASSERT_TRUE(cliente.EnviarComando(TComando::Pgm1, dispositivo(m.chave())));
    // The module receives the command and stays silent, so the client's wait runs out.
    ASSERT_TRUE(waitUntil([&] { return semConfirmacao.size() == 1; }, EsperaMs));
    EXPECT_EQ(mensagens.erros, QStringList{"Falha ao enviar comando!"});
    EXPECT_TRUE(confirmado.isEmpty());
}

// A module's answer carries no "KRV": the console tells it from another
// device's relayed report only because a read begins with it. A panel reports
// 25 times a second, and the module answers each command right after one of
// the panel's reports, so both reach the receiver together and are handled in
// one batch: every command is acknowledged all the same.
TEST_F(ClienteNoReceptorTest, ModuleAnswersAmongAnotherPanelsReportsEndTheirWaits) {
    constexpr int Comandos = 20;
    SimPainelAntigo& outro = painelAntigo("356789012340003");
    SimPainelAntigo& m = modulo("123456");
    const QByteArray relato = montarRespostaPainel(0x88, umByte(0x0A) + QByteArray(48, 'b'));
    bool responder = false;
    // Declared after the flag its handler uses, so the timer is destroyed first and cannot fire on
    // a dead variable.
    QTimer relatos;
    QObject::connect(&relatos, &QTimer::timeout, [&] {
        outro.enviar(relato);
        // exchange() reads and clears the flag in one step, so each command gets one answer, sent
        // straight after a report.
        if (std::exchange(responder, false)) m.enviarAviso(AvisoModulo::Pgm1Ligada);
    });
    relatos.start(40);
    for (int i = 1; i <= Comandos; ++i) {
        // Without this the "O" of the previous round would satisfy the wait below before the new
        // command arrived.
        m.limparRecebido();
        ASSERT_TRUE(cliente.EnviarComando(TComando::Pgm1, dispositivo(m.chave()))) << i;
        ASSERT_TRUE(waitUntil([&] { return m.recebido().endsWith("O"); }, EsperaMs)) << i;
        // Set after the module has the command, so that the answer cannot come ahead of it.
        responder = true;
        // Waits for the end of the wait, not for a confirmation: a lost answer also ends it and
        // then shows in the counts after the loop.
        ASSERT_TRUE(waitUntil([&] { return !cliente.AguardandoConfirmacao(); }, EsperaMs)) << i;
    }
    EXPECT_EQ(confirmado.size(), Comandos);
    EXPECT_EQ(semConfirmacao.size(), 0);
    EXPECT_TRUE(mensagens.erros.isEmpty()) << mensagens.erros.join("; ").toStdString();
}
