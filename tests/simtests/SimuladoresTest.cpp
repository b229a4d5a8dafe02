/*
 * Runs each simulated peer (panels, console, replica, programmers) against a plain TCP listener in
 * the same process, to prove the simulators before other tests rely on them. A test connects a
 * simulator, lets it send, and compares the bytes the listener gathered with those the simulator
 * returned. Going the other way, the listener writes replies whole, cut or run together, and the
 * simulator must split them into separate replies. Both ends share one thread, so data only moves
 * while a wait runs the event loop.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include "sim/Bytes.h"
#include "sim/RespostasEsperadas.h"
#include "sim/SimPainelAntigo.h"
#include "sim/SimPainelNovo.h"
#include "sim/SimProgramador.h"
#include "sim/SimSoftware.h"
#include "support/Wait.h"

using namespace sim;
using testsupport::waitUntil;

namespace {

// Spaces are only for reading: hex("40 08") gives the two bytes 0x40 0x08.
QByteArray hex(const char* texto) { return QByteArray::fromHex(QByteArray(texto).replace(' ', "")); }

// A listening port that stands in for the receiver: it keeps every read of
// every connection and writes what the test tells it to.
class ReceptorFalso : public QObject {
public:
    ReceptorFalso() {
        // Port 0 lets the system pick a free port, so tests running at the same time do not
        // collide; porta() tells which one it was.
        m_servidor.listen(QHostAddress::LocalHost, 0);
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, so the queue is
            // emptied each time.
            while (QTcpSocket* s = m_servidor.nextPendingConnection()) {
                const qsizetype i = conexoes.size();
                conexoes << s;
                leituras.append(QList<QByteArray>{});
                // Captures the index, not a reference to the list entry: leituras may move its
                // entries when a later connection is appended. Nothing is ever removed, so i stays
                // valid and matches conexoes.
                connect(s, &QTcpSocket::readyRead, this, [this, s, i] { leituras[i] << s->readAll(); });
            }
        });
    }
    quint16 porta() const { return m_servidor.serverPort(); }
    QByteArray recebido(qsizetype i = 0) const { return i < leituras.size() ? leituras[i].join() : QByteArray(); }
    // Waits for the length first and then compares, so wrong bytes of the right length fail at
    // once, and so do surplus bytes already read.
    bool esperarRecebido(const QByteArray& bytes, qsizetype i = 0) {
        return waitUntil([&] { return recebido(i).size() >= bytes.size(); }, 5000) && recebido(i) == bytes;
    }
    // Connection i must already have been accepted; the index is not checked here, unlike in
    // recebido().
    void escrever(const QByteArray& bytes, qsizetype i = 0) { conexoes[i]->write(bytes); }

    QList<QTcpSocket*> conexoes;
    QList<QList<QByteArray>> leituras;

private:
    QTcpServer m_servidor;
};

class SimuladoresTest : public ::testing::Test {
protected:
    // Being connected on the simulator's side does not mean the listener has accepted yet, so this
    // also waits for the first entry in conexoes, which the tests then use as connection 0.
    template <class Sim>
    void conectar(Sim& sim) {
        sim.conectar("127.0.0.1", receptor.porta());
        ASSERT_TRUE(sim.waitForConnected(5000));
        ASSERT_TRUE(waitUntil([&] { return !receptor.conexoes.isEmpty(); }, 5000));
    }

    ReceptorFalso receptor;
};

}  // namespace

TEST_F(SimuladoresTest, PainelAntigoIdentificaERecebeRespostasCortadas) {
    SimPainelAntigo painel;
    conectar(painel);
    const QByteArray ident = painel.identificar();
    EXPECT_EQ(ident.size(), 30);
    EXPECT_TRUE(receptor.esperarRecebido(ident));
    // The two literals join into one key of 15 + 12 = 27 characters.
    EXPECT_EQ(painel.chave(),
              "356789012345678"
              "0A1B2C3D4E5F");

    // The release, the status request and an acknowledgement in one write.
    receptor.escrever("+" + montarPedidoStatusPainel() + hex("40 08"));
    const auto liberacao = painel.waitForReply(5000);
    ASSERT_TRUE(liberacao);
    EXPECT_TRUE(isLiberado(*liberacao));
    // This block is never sent; it is built only so that isAckFor has something to match the
    // acknowledgement against.
    const QByteArray bloco = montarBlocoEvento({});
    // The status request arrived before the acknowledgement. The wait with a condition passes over
    // it without dropping it, which the check on tomarRespostas() confirms.
    const auto ack = painel.waitForReply([&](const QByteArray& r) { return painel.isAckFor(r, bloco); }, 5000);
    ASSERT_TRUE(ack);
    EXPECT_EQ(*ack, hex("40 08"));
    EXPECT_EQ(painel.tomarRespostas(), QList<QByteArray>{montarPedidoStatusPainel()}) << "the other reply stays queued";
    // Taking replies does not shorten recebido(): it still holds the whole stream.
    EXPECT_EQ(painel.recebido(), "+" + montarPedidoStatusPainel() + hex("40 08"));
}

TEST_F(SimuladoresTest, ModuloMudaORetornoDoKeepAliveComOAnuncioDeTipo) {
    SimPainelAntigo modulo(TipoModuloAntigo::Dorvex, "123456");
    conectar(modulo);
    EXPECT_EQ(modulo.identificar(), "!123456");
    EXPECT_FALSE(modulo.keepAliveComByte());
    // The same two bytes are sent before and after the type announcement: here they are two
    // replies of one byte, afterwards a single reply of two.
    receptor.escrever("@@");
    EXPECT_EQ(modulo.waitForReply(5000), "@");
    EXPECT_EQ(modulo.waitForReply(5000), "@");

    modulo.enviarAviso(AvisoModulo::TipoT520Orvel);
    EXPECT_TRUE(modulo.keepAliveComByte());
    receptor.escrever("A@@");
    EXPECT_EQ(modulo.waitForReply(5000), "A");
    EXPECT_EQ(modulo.waitForReply(5000), "@@") << "'@' followed by its parameter byte";
    EXPECT_TRUE(receptor.esperarRecebido("!123456" + hex("AB")));
}

TEST_F(SimuladoresTest, UmByteDeCadaVezChegaEmVariasLeiturasENaOrdem) {
    SimPainelNovo painel;
    conectar(painel);
    painel.setTamanhoPedaco(1);
    // The pause gives the listener time to read between pieces. TCP may still merge some, so the
    // test asks for more than one read and not for an exact number.
    painel.setPausaEntrePedacosMs(5);
    const QByteArray evento = painel.enviarEvento(painel.proximoEvento());
    ASSERT_TRUE(painel.waitForWritten(5000));
    EXPECT_TRUE(receptor.esperarRecebido(evento));
    EXPECT_GT(receptor.leituras[0].size(), 1);
}

TEST_F(SimuladoresTest, VariasMensagensNumaSoEscrita) {
    SimPainelAntigo painel;
    conectar(painel);
    const QList<QByteArray> mensagens = {montarBlocoEvento({}), montarBlocoEvento({}), montarKeepAliveAntigo()};
    painel.enviarJuntos(mensagens);
    EXPECT_TRUE(receptor.esperarRecebido(mensagens.join()));
}

TEST_F(SimuladoresTest, PainelNovoNumeraSeusQuadrosEReconheceALiberacao) {
    SimPainelNovo painel;
    conectar(painel);
    const QByteArray ident = painel.identificar();
    const QByteArray keepAlive = painel.enviarKeepAlive();
    // Index 2 holds the frame's number, which starts at 1 and goes up with each frame sent,
    // whatever its kind.
    EXPECT_EQ(byteEm(ident, 2), 1);
    EXPECT_EQ(byteEm(keepAlive, 2), 2);
    EXPECT_EQ(ident.size(), 49 + 52 + 1);
    EXPECT_TRUE(receptor.esperarRecebido(ident + keepAlive));

    const QByteArray resposta = montarRespostaKeepAliveNovo(ident, 0x01, 3);
    // The first reply is cut after 4 bytes and its remainder shares a write with the second, so
    // the simulator must both join and split to find two replies.
    receptor.escrever(resposta.left(4));
    receptor.escrever(resposta.mid(4) + montarRespostaKeepAliveNovo(keepAlive, {}, 3));
    const auto r1 = painel.waitForReply(5000);
    const auto r2 = painel.waitForReply(5000);
    ASSERT_TRUE(r1 && r2);
    EXPECT_TRUE(isLiberacao(*r1, ident));
    EXPECT_TRUE(isRespostaKeepAlive(*r2, keepAlive));
}

TEST_F(SimuladoresTest, EsperaPorRespostaTemLimite) {
    SimPainelNovo painel;
    conectar(painel);
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(painel.waitForReply(100).has_value());
    // Leaves 10 ms of slack under the 100 ms limit, for timers that fire slightly early.
    EXPECT_GE(t.elapsed(), 90);
    EXPECT_TRUE(painel.semResposta(50));
}

TEST_F(SimuladoresTest, FimDaConexaoEncerraAEsperaEEntregaORestante) {
    SimSoftware console;
    conectar(console);
    EXPECT_EQ(console.anunciar(), "<");
    receptor.escrever("{");
    receptor.conexoes[0]->flush();
    receptor.conexoes[0]->disconnectFromHost();
    // The disconnection is awaited before the clock starts, so the time measured covers only the
    // two waits below.
    EXPECT_TRUE(console.waitForDisconnected(5000));
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(console.waitForReply(5000), "{");
    // With the connection gone and the queue empty, the wait must give up at once: both together
    // take under a second, though each allows five.
    EXPECT_FALSE(console.waitForReply(5000).has_value());
    EXPECT_LT(t.elapsed(), 1000);
}

TEST_F(SimuladoresTest, ConsoleRecebeAChaveSozinhaDepoisDoSilencio) {
    SimSoftware console;
    conectar(console);
    console.setPausaSilencioMs(20);
    const QByteArray comando = console.enviarComandoQuadro('M', "AB12345678");
    EXPECT_TRUE(receptor.esperarRecebido(comando));
    receptor.escrever("{");
    const auto r = console.waitForReply(5000);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, "{");
    EXPECT_TRUE(isConfirmacaoConsole(*r));
}

TEST_F(SimuladoresTest, ReplicaRecebeSuaCota) {
    SimSoftware replica(TipoSoftware::Replica);
    // Set before anunciar(), whose text carries the digit: '2' gives "Y0002".
    replica.setDigitoCota('2');
    conectar(replica);
    EXPECT_EQ(replica.anunciar(), "Y0002");
    receptor.escrever(montarRespostaCota(2));
    const auto r = replica.waitForReply(5000);
    ASSERT_TRUE(r);
    EXPECT_EQ(lerRespostaCota(*r), 2);
}

TEST_F(SimuladoresTest, ProgramadoresEnderecamQuadrosCadaUmASuaManeira) {
    const QByteArray id =
        "356789012345678"
        "0A1B2C3D4E5F";
    SimProgramador painel(TipoProgramador::Painel);
    conectar(painel);
    QByteArray enviado = painel.saudar();
    enviado += painel.consultarOnLine(id);
    // The frame is given with a first byte of 00 and leaves with B3 in its place, as the expected
    // bytes below show.
    enviado += painel.enviarQuadroPara(id, hex("00 88 0A 00 00 00 00 31"));
    EXPECT_TRUE(receptor.esperarRecebido(enviado));
    EXPECT_EQ(enviado,
              "RAPIX" + hex("B3 2C CC 2C") + id + "," + hex("B3 2C B3 2C") + id + "," + hex("B3 88 0A 00 00 00 00 31"));
    receptor.escrever(montarRespostaKRV(RespostaKRV::Aceito) + "KRV" + id + montarRespostaPainel(0x88, "dados"));
    // value_or("") turns a timeout into a failed comparison instead of an access to an empty
    // optional.
    EXPECT_EQ(lerRespostaKRV(painel.waitForReply(5000).value_or("")), RespostaKRV::Aceito);
    EXPECT_EQ(lerMensagemDoDispositivo(painel.waitForReply(5000).value_or(""), id),
              montarRespostaPainel(0x88, "dados"));

    SimProgramador modulo(TipoProgramador::Modulo);
    conectar(modulo);
    EXPECT_EQ(modulo.saudar(), "PROGRA");
    EXPECT_EQ(modulo.consultarOnLine("123456"), hex("B3 2C CD 2C") + "123456,");
    EXPECT_EQ(modulo.enviarQuadroPara("123456", "x"), hex("B3 2C B4 2C") + "123456,x");

    SimProgramador app(TipoProgramador::Aplicativo);
    conectar(app);
    EXPECT_TRUE(app.saudar().isEmpty());
    const QByteArray relay = app.enviarRelay("AB12345678", "dados");
    ASSERT_TRUE(lerQuadro(relay).has_value());
    EXPECT_EQ(byteEm(relay, 3), 0xAF);
    EXPECT_EQ(relay.mid(4, 10), "AB12345678");
    EXPECT_EQ(byteEm(relay, 17), '7') << "the inner frame's command, byte 18";
    // The inner frame starts at index 14, after 4 leading bytes and the 10 of the identifier.
    // Taking size - 15 bytes leaves out the outer frame's last byte, and what remains must read as
    // a frame by itself.
    EXPECT_TRUE(lerQuadro(relay.mid(14, relay.size() - 15)).has_value());
}

// Many devices on one event loop, driven by their signals alone, keeping
// nothing of what they receive.
TEST_F(SimuladoresTest, MuitosDispositivosNumSoLacoDeEventos) {
    constexpr int Quantidade = 200;
    std::vector<std::unique_ptr<SimPainelNovo>> paineis;
    int respostas = 0;
    for (int i = 0; i < Quantidade; ++i) {
        IdentificacaoNovoProtocolo id;
        // Gives each panel its own ten-digit series: 7 becomes "0000000007".
        id.serie = QByteArray::number(i).rightJustified(10, '0');
        auto p = std::make_unique<SimPainelNovo>(id);
        p->setGuardarRecebido(false);
        SimPainelNovo* painel = p.get();
        // Connected before conectar() is called, so the signal cannot be missed. The raw pointer
        // stays good after the move into the vector, since only the unique_ptr moves.
        QObject::connect(painel, &SimConexao::conectado, painel, [painel] { painel->identificar(); });
        QObject::connect(painel, &SimConexao::respostaRecebida, painel, [&respostas](const QByteArray& r) {
            if (lerQuadro(r)) ++respostas;
        });
        painel->conectar("127.0.0.1", receptor.porta());
        paineis.push_back(std::move(p));
    }
    // The stand-in answers every identification once it has arrived whole.
    ASSERT_TRUE(waitUntil(
        [&] {
            int inteiras = 0;
            // 102 is the full identification, 49 + 52 + 1 bytes as in the numbering test.
            for (qsizetype i = 0; i < receptor.conexoes.size(); ++i) inteiras += receptor.recebido(i).size() == 102;
            return inteiras == Quantidade;
        },
        20000));
    // Connections may be accepted in another order than the panels were created, so each reply is
    // built from the identification received on that same connection.
    for (qsizetype i = 0; i < receptor.conexoes.size(); ++i)
        receptor.escrever(montarRespostaKeepAliveNovo(receptor.recebido(i), 0x01, 3), i);
    EXPECT_TRUE(waitUntil([&] { return respostas == Quantidade; }, 20000));
    for (const auto& p : paineis) {
        EXPECT_TRUE(p->recebido().isEmpty());
        EXPECT_TRUE(p->respostas().isEmpty());
    }
}
