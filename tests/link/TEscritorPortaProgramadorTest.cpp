#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include "link/TEscritorPortaProgramador.h"
#include "support/ReceptorEmExecucao.h"
#include "support/Wait.h"

using enlace::TEscritorPortaProgramador;
using testsupport::waitUntil;

namespace {

const QByteArray kConsulta("\xB3,\xCD,999999,");

QStringList avisosDoQt;
void guardaAviso(QtMsgType, const QMessageLogContext&, const QString& mensagem) { avisosDoQt << mensagem; }

}  // namespace

// A stand-in for the programmer port: messages due together go out one
// write each, in order, the next at least the interval after the last; what
// waits while the socket connects goes once it is up, and a closed socket
// drops what was waiting.
TEST(TEscritorPortaProgramador, UmaMensagemPorEscritaEspacadas) {
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    QTcpSocket socket;
    TEscritorPortaProgramador escritor(socket, platform::Clock::system(), 150);
    socket.connectToHost(QHostAddress::LocalHost, servidor.serverPort());
    escritor.escreve("PROGRA");
    escritor.escreve("PROGRA");  // the timer's repeat while the first still waits
    escritor.escreve("@");
    escritor.escreve(kConsulta);
    ASSERT_TRUE(waitUntil([&] { return servidor.hasPendingConnections(); }));
    std::unique_ptr<QTcpSocket> lado(servidor.nextPendingConnection());
    QList<std::pair<QByteArray, qint64>> chegadas;
    QElapsedTimer relogio;
    relogio.start();
    QObject::connect(lado.get(), &QTcpSocket::readyRead, [&] {
        chegadas << std::pair{lado->readAll(), relogio.elapsed()};
    });
    if (lado->bytesAvailable()) chegadas << std::pair{lado->readAll(), relogio.elapsed()};
    ASSERT_TRUE(waitUntil([&] { return chegadas.size() >= 3; }));
    EXPECT_EQ(chegadas[0].first, "PROGRA");
    EXPECT_EQ(chegadas[1].first, "@");
    EXPECT_EQ(chegadas[2].first, kConsulta);
    EXPECT_GE(chegadas[2].second - chegadas[1].second, 100) << "spaced on the wire";
    EXPECT_EQ(escritor.pendentes(), 0);

    escritor.escreve("um");
    escritor.escreve("dois");
    socket.abort();
    EXPECT_EQ(escritor.pendentes(), 0) << "nothing waits for a closed socket";
}

// With no receiver the programmers' timers write while the socket is still
// connecting and the connection is then refused: the writer keeps the
// messages back until the socket is up, so nothing is handed to a socket
// that never connected (Qt warns at every such write).
TEST(TEscritorPortaProgramador, NadaEscritoNumaConexaoRecusada) {
    const quint16 fechada = testsupport::freePort();
    QTcpSocket socket;
    TEscritorPortaProgramador escritor(socket, platform::Clock::system());
    avisosDoQt.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(guardaAviso);
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        socket.connectToHost(QHostAddress::LocalHost, fechada);
        escritor.escreve("PROGRA");
        escritor.escreve(kConsulta);
        waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; });
    }
    qInstallMessageHandler(anterior);
    EXPECT_EQ(socket.error(), QAbstractSocket::ConnectionRefusedError);
    EXPECT_EQ(avisosDoQt, QStringList());
    EXPECT_EQ(escritor.pendentes(), 0);
}

namespace {

class EscritorNoReceptor : public ReceptorEmExecucao {};

}  // namespace

// The real receiver ends a message without a length at a quiet pause: "@"
// and an on-line query due in the same tick reach it as two messages, and
// each gets its own answer ("@" and the query's "KRV" 0xD5, no such device).
TEST_F(EscritorNoReceptor, ArrobaEConsultaNoMesmoTickSaoDuasMensagens) {
    inicia();
    QTcpSocket socket;
    TEscritorPortaProgramador escritor(socket, platform::Clock::system());
    QByteArray lido;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { lido += socket.readAll(); });
    socket.connectToHost("127.0.0.1", quint16(portaDispositivos + 1));
    escritor.escreve("PROGRA");
    ASSERT_TRUE(waitUntil([&] { return lido.contains("KRV\xC7"); }, EsperaMs));
    lido.clear();
    escritor.escreve("@");
    escritor.escreve(kConsulta);
    ASSERT_TRUE(waitUntil([&] { return lido.contains("@") && lido.contains("KRV\xD5"); }, EsperaMs))
        << lido.toHex().constData();
}
