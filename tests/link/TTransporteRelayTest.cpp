/*
 * Drives the relay transport over a real loopback TCP connection, with a fake receiver placed in
 * front of a simulated panel. A command starts in OnLine, leaves through the relay as a prefixed
 * frame, is unwrapped and fed to the panel, and its answer comes back one byte at a time. Both
 * tests call Liga and wait for DispositivoOnLine before issuing a command, and take Comando
 * returning to 0 as its end. Clock and sockets are real, so the waits are bounded by timeouts.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "link/OnLine.h"
#include "link/TTransporteRelay.h"
#include "sim/SimPainelProgramacao.h"
#include "support/Wait.h"

using namespace enlace;
using testsupport::waitUntil;

namespace {

const QByteArray kId = "356000000000005";

// The receiving program's programmer port as the programmer sees it: greeting
// and on-line query answered with "KRV" 0xC7, relayed frames handed to a
// simulated panel whose replies come back with the tag and the identifier,
// each byte in its own write and after another device's message.
class ReceptorFalso : public QObject {
public:
    explicit ReceptorFalso(sim::SimPainelProgramacao& painel) : m_painel(painel) {
        // Port 0 lets the system choose a free port, which porta() then hands to the relay, so the
        // test needs no fixed port number.
        m_servidor.listen(QHostAddress::LocalHost, 0);
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            m_socket = m_servidor.nextPendingConnection();
            connect(m_socket, &QTcpSocket::readyRead, this, [this] { trata(m_socket->readAll()); });
        });
    }
    quint16 porta() const { return m_servidor.serverPort(); }
    QList<QByteArray> recebidos;

private:
    void trata(QByteArray dados) {
        recebidos << dados;
        if (dados.startsWith("RAPIX")) return (void)m_socket->write("KRV\xc7");
        if (dados.startsWith(QByteArray("\xb3,\xcc,") + kId)) return (void)m_socket->write("KRV\xc7");
        // The prefix is 20 bytes long: four for the two marks with their commas, fifteen for kId
        // and one for the last comma. What follows it is the bare frame the panel understands.
        const QByteArray prefixo = QByteArray("\xb3,\xb3,") + kId + ",";
        if (!dados.startsWith(prefixo)) return;
        for (const QByteArray& r : m_painel.recebe(dados.mid(prefixo.size())).escritas) {
            // mid(3) drops the first three bytes of the panel's reply, so that the tag followed by
            // an identifier can take their place.
            m_socket->write("KRV356000000000009" + r.mid(3));  // another device
            for (char c : "KRV" + kId + r.mid(3)) {
                m_socket->write(QByteArray(1, c));
                m_socket->flush();
            }
        }
    }
    sim::SimPainelProgramacao& m_painel;
    QTcpServer m_servidor;
    QTcpSocket* m_socket = nullptr;
};

TEST(TTransporteRelayTest, LeBlocosPeloReceptor) {
    sim::SimPainelProgramacao painel(sim::SimPainelProgramacao::Modo::ComTag);
    ReceptorFalso receptor(painel);
    TTemposEnlace tempos;
    // The relay must carry the same kId the receiver compares, because trata leaves on-line
    // queries and frames with another identifier unanswered.
    TTransporteRelay relay(platform::Clock::system(), tempos, {"127.0.0.1", receptor.porta(), kId});
    relay.Liga();
    ASSERT_TRUE(waitUntil([&] { return relay.DispositivoOnLine(); }, 10000));

    TEstadoProgramacao estado;
    estado.Produto = 160;
    estado.VersaoParametro = 0x35;
    for (int b : {0, 146}) estado.BlocosTransferir[b] = 1;
    OnLine online(platform::Clock::system(), tempos, estado, relay, {});
    ASSERT_TRUE(online.Executa(0x88));
    ASSERT_TRUE(waitUntil([&] { return online.Comando() == 0; }, 10000));
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(estado.MatrizPainel[i], painel.imagem[i]);
        EXPECT_EQ(estado.MatrizPainel[146 * 24 + i], painel.imagem[146 * 24 + i]);
    }
    // Only blocks 0 and 146 were marked for transfer, yet block 1 counts as received too: one read
    // brings a pair of blocks.
    EXPECT_EQ(estado.BlocosRecebidos[1], 1);
    // The receiver answers the greeting and the on-line query itself, so the panel sees just the
    // two block reads.
    EXPECT_EQ(painel.quadrosRecebidos.size(), 2);
}

}  // namespace

namespace {

TEST(TTransporteRelayTest, StatusRepliesAnnouncedAndDiagnosisOnlyForItsOpenWindow) {
    sim::SimPainelProgramacao painel(sim::SimPainelProgramacao::Modo::ComTag, 4, 0x10);
    ReceptorFalso receptor(painel);
    TTemposEnlace tempos;
    TTransporteRelay relay(platform::Clock::system(), tempos, {"127.0.0.1", receptor.porta(), kId});
    QList<QByteArray> status;
    QObject::connect(&relay, &TTransporteRelay::StatusRecebido, [&](const QByteArray& r) { status << r; });
    relay.Liga();
    ASSERT_TRUE(waitUntil([&] { return relay.DispositivoOnLine(); }, 10000));

    TEstadoProgramacao estado;
    estado.Produto = 4;
    OnLine online(platform::Clock::system(), tempos, estado, relay, {});
    ASSERT_TRUE(online.Executa(0x36));
    ASSERT_TRUE(waitUntil([&] { return online.Comando() == 0; }, 10000));
    ASSERT_EQ(status.size(), 1);
    // Offset 3 is the first byte after the three-letter tag, where the reply carries the command.
    EXPECT_EQ(quint8(status[0][3]), 0x36);

    bool janelaAberta = false;
    // The lambda captures janelaAberta by reference, so changing the variable later opens the
    // window without registering it again.
    relay.DefineDiagnostico70Aberto([&] { return janelaAberta; });
    int lidas = 0;
    QObject::connect(&relay, &ITransporte::atividade, [&] { ++lidas; });
    ASSERT_TRUE(online.Executa(0x93));
    ASSERT_TRUE(waitUntil([&] { return lidas > 0; }, 10000));  // the reply came, and was dropped
    EXPECT_EQ(online.Comando(), 0x93);
    // The dropped reply left 0x93 pending, so it is cancelled before the same command is issued
    // with the window open.
    online.Cancela();
    janelaAberta = true;
    ASSERT_TRUE(online.Executa(0x93));
    EXPECT_TRUE(waitUntil([&] { return online.Comando() == 0; }, 10000));
}

}  // namespace
