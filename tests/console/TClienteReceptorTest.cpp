// The console's link to the receiver against a stand-in for the receiver's
// device port, with the link's periods shortened.
#include <gtest/gtest.h>

#include <QNetworkProxy>
#include <QSignalSpy>

#include "MensagensGravadas.h"
#include "ServidorDeTeste.h"
#include "console/TClienteReceptor.h"
#include "support/Wait.h"

using namespace console;
using testsupport::pause;
using testsupport::waitUntil;

namespace {

const TDispositivoComandado Antigo{"ABC123", "T520", ""};
const TDispositivoComandado Novo{"SERIE00001", "ZENTRA100MORV", ""};

// A receiver slow to accept: the link reaches it through a SOCKS5 proxy of the
// test's own that answers the connection request only after a delay, and then
// stands for the receiver itself. The link counts as connected only then.
class ReceptorLento : public QObject {
public:
    explicit ReceptorLento(int atrasoMs) : m_atrasoMs(atrasoMs) {
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_servidor.nextPendingConnection()) {
                s->setParent(this);
                ++pedidos;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { le(s); });
            }
        });
        m_servidor.listen(QHostAddress::LocalHost);
    }
    quint16 porta() const { return m_servidor.serverPort(); }

    int pedidos = 0;
    QByteArray recebido;  // what the link sent once connected

private:
    void le(QTcpSocket* s) {
        QByteArray& fase = m_fases[s];
        if (fase == "dados") {
            recebido += s->readAll();
        } else if (fase.isEmpty()) {
            s->readAll();  // greeting: no authentication
            s->write(QByteArray::fromHex("0500"));
            fase = "pedido";
        } else if (fase == "pedido") {
            s->readAll();  // where to: this proxy is the receiver
            fase = "esperando";
            QTimer::singleShot(m_atrasoMs, s, [this, s] {
                s->write(QByteArray::fromHex("05000001000000000000"));
                m_fases[s] = "dados";
            });
        }
    }

    int m_atrasoMs;
    QTcpServer m_servidor;
    QHash<QTcpSocket*, QByteArray> m_fases;
};

class TClienteReceptorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(servidor.escuta()); }

    void conecta() {
        cliente.ConfiguraClientSocket("127.0.0.1", servidor.porta());
        ASSERT_TRUE(waitUntil([&] { return cliente.Conectado() && !servidor.conexoes.empty(); }));
        ASSERT_TRUE(waitUntil([&] { return !servidor.ultima().mensagens.isEmpty(); }));
    }
    QList<QByteArray>& recebidas() { return servidor.ultima().mensagens; }

    MensagensGravadas mensagens;
    TTemposLigacao tempos{.keepAliveMs = 300, .esperaConfirmacaoMs = 600};
    TClienteReceptor cliente{mensagens, tempos};
    ServidorDeTeste servidor;
};

TEST_F(TClienteReceptorTest, AnunciaSeEmCadaConexaoEMantemALigacao) {
    QSignalSpy perdida(&cliente, &TClienteReceptor::LigacaoPerdida);
    conecta();
    EXPECT_EQ(recebidas().first(), "<");
    ASSERT_TRUE(waitUntil([&] { return recebidas().size() >= 3; }));
    EXPECT_EQ(recebidas().mid(0, 3), (QList<QByteArray>{"<", "@", "@"}));

    // The receiver drops the link: the next attempt announces itself again.
    servidor.ultima().socket->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return perdida.size() == 1; }));
    conecta();
    EXPECT_EQ(servidor.conexoes.size(), 2u);
    EXPECT_EQ(recebidas().first(), "<");
    EXPECT_TRUE(mensagens.erros.isEmpty());
}

TEST_F(TClienteReceptorTest, CadaComandoChegaComoUmaMensagem) {
    conecta();
    ASSERT_TRUE(cliente.EnviarComando(TComando::Desconectar, Antigo));
    ASSERT_TRUE(cliente.EnviarComando(TComando::AvisoAlteracao, Antigo));
    ASSERT_TRUE(waitUntil([&] { return recebidas().size() >= 3; }));
    EXPECT_EQ(recebidas().mid(1, 2), (QList<QByteArray>{MontaComando(TComando::Desconectar, Antigo).value(),
                                                        MontaComando(TComando::AvisoAlteracao, Antigo).value()}));
}

TEST_F(TClienteReceptorTest, ConfirmacaoTerminaAEspera) {
    QSignalSpy confirmado(&cliente, &TClienteReceptor::ComandoConfirmado);
    conecta();
    ASSERT_TRUE(cliente.EnviarComando(TComando::Pgm1, Antigo));
    ASSERT_TRUE(waitUntil([&] { return recebidas().size() == 2; }));
    EXPECT_TRUE(cliente.AguardandoConfirmacao());

    servidor.envia("KRVOUTRO1$");  // another device's report
    pause(150);
    EXPECT_TRUE(cliente.AguardandoConfirmacao());
    // An answer split across reads is read whole once the line is quiet.
    servidor.envia("xxKR");
    servidor.envia("VABC123");
    ASSERT_TRUE(waitUntil([&] { return confirmado.size() == 1; }));
    EXPECT_FALSE(cliente.AguardandoConfirmacao());
    pause(tempos.esperaConfirmacaoMs);
    EXPECT_TRUE(mensagens.erros.isEmpty());
}

// Another device's reports keep the line busy (never quiet for 30 ms): the
// commanded device's answer is found among them, and so is a module's, which
// names no device.
TEST_F(TClienteReceptorTest, ConfirmacaoEntreRelatosDeOutroDispositivo) {
    QSignalSpy confirmado(&cliente, &TClienteReceptor::ComandoConfirmado);
    cliente.SetTempos({.keepAliveMs = 60000, .esperaConfirmacaoMs = 10000});
    conecta();
    const auto relata = [&](int vezes) {
        for (int i = 0; i < vezes; ++i) {
            servidor.envia("KRVOUTRO1$relato");
            pause(20);
        }
    };
    ASSERT_TRUE(cliente.EnviarComando(TComando::Pgm1, Antigo));
    relata(5);
    ASSERT_TRUE(cliente.AguardandoConfirmacao());
    servidor.envia("KRVOUTRO1$aKRVABC123Ok" + QByteArray("KRVOUTRO1$c"));  // joined in one write
    relata(3);
    EXPECT_EQ(confirmado.size(), 1);

    ASSERT_TRUE(cliente.EnviarComando(TComando::Pgm1, Antigo));
    relata(3);
    ASSERT_TRUE(cliente.AguardandoConfirmacao());
    servidor.envia("O");
    relata(3);
    EXPECT_EQ(confirmado.size(), 2);
    EXPECT_FALSE(cliente.AguardandoConfirmacao());
    EXPECT_TRUE(mensagens.erros.isEmpty());
}

// What arrives while no command waits acknowledges nothing, not even the
// acknowledgement bytes that would end a wait: the command sent next still
// waits for its own answer.
TEST_F(TClienteReceptorTest, SemComandoEmEsperaNadaEConfirmado) {
    QSignalSpy confirmado(&cliente, &TClienteReceptor::ComandoConfirmado);
    cliente.SetTempos({.keepAliveMs = 60000, .esperaConfirmacaoMs = 10000});
    conecta();
    servidor.envia("{");
    servidor.envia("O");
    pause(150);
    EXPECT_TRUE(confirmado.isEmpty());

    ASSERT_TRUE(cliente.EnviarComando(TComando::Desconectar, Novo));
    ASSERT_TRUE(waitUntil([&] { return recebidas().size() == 2; }));
    EXPECT_TRUE(cliente.AguardandoConfirmacao());
    servidor.envia("{L");
    ASSERT_TRUE(waitUntil([&] { return confirmado.size() == 1; }));
    pause(150);
    EXPECT_EQ(confirmado.size(), 1);
}

TEST_F(TClienteReceptorTest, SemConfirmacaoAFalhaApareceDepoisDaEsperaENaoAntes) {
    QSignalSpy semConfirmacao(&cliente, &TClienteReceptor::ComandoSemConfirmacao);
    conecta();
    ASSERT_TRUE(cliente.EnviarComando(TComando::AtualizarNovoProtocolo, Novo));
    pause(tempos.esperaConfirmacaoMs / 2);
    EXPECT_TRUE(mensagens.erros.isEmpty());
    servidor.envia("@");  // no acknowledgement
    ASSERT_TRUE(waitUntil([&] { return semConfirmacao.size() == 1; }));
    EXPECT_EQ(mensagens.erros, QStringList{"Falha ao enviar comando!"});
    EXPECT_FALSE(cliente.AguardandoConfirmacao());
}

TEST_F(TClienteReceptorTest, ComandoComALigacaoCaidaFalhaDepoisDaEspera) {
    QSignalSpy perdida(&cliente, &TClienteReceptor::LigacaoPerdida);
    servidor.servidor.close();
    cliente.ConfiguraClientSocket("127.0.0.1", servidor.porta());
    ASSERT_TRUE(waitUntil([&] { return perdida.size() == 1; }));
    ASSERT_TRUE(cliente.EnviarComando(TComando::Desconectar, Antigo));
    pause(tempos.esperaConfirmacaoMs / 2);
    EXPECT_TRUE(mensagens.erros.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !mensagens.erros.isEmpty(); }));
    EXPECT_EQ(mensagens.erros, QStringList{"Falha ao enviar comando!"});
}

TEST_F(TClienteReceptorTest, ChaveDeTamanhoErradoNaoEnviaNadaEFalhaDeImediato) {
    conecta();
    EXPECT_FALSE(cliente.EnviarComando(TComando::Bloqueio, {"SERIE0001", "T-520+", ""}));
    EXPECT_EQ(mensagens.erros, QStringList{"Falha ao enviar comando!"});
    EXPECT_FALSE(cliente.AguardandoConfirmacao());
    pause(200);
    EXPECT_EQ(recebidas(), QList<QByteArray>{"<"});
}

TEST_F(TClienteReceptorTest, MudarAPortaReconectaNaNovaDeImediato) {
    conecta();
    ServidorDeTeste outro;
    ASSERT_TRUE(outro.escuta());
    cliente.AtualizarParametrosClientSocket("127.0.0.1", outro.porta());
    ASSERT_TRUE(waitUntil([&] { return !outro.conexoes.empty() && !outro.ultima().mensagens.isEmpty(); }));
    EXPECT_EQ(outro.ultima().mensagens.first(), "<");
}

TEST_F(TClienteReceptorTest, ReceptorQueDemoraAAceitarEAlcancado) {
    ReceptorLento lento(700);
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, "127.0.0.1", lento.porta()));
    // The failure alarm asks for the link every 500 ms while it is down; here
    // more often still.
    const bool alcancado = waitUntil(
        [&] {
            cliente.ConfiguraClientSocket("10.0.0.1", 4000);
            pause(100);
            return cliente.Conectado();
        },
        5000);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    ASSERT_TRUE(alcancado);
    EXPECT_EQ(lento.pedidos, 1);
    EXPECT_TRUE(waitUntil([&] { return lento.recebido == "<"; }));
}

}  // namespace
