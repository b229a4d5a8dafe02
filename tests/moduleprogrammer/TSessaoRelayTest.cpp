// The relay session against a stand-in for the receiver's programmer port.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include "moduleprogrammer/TSessaoRelay.h"
#include "support/Wait.h"

using namespace t520;
using testsupport::waitUntil;

namespace {

const TTemposModulo kTempos{.sessaoMs = 20, .keepAliveMs = 200};
const QByteArray kAceito("KRV\xC7");
// The number is the one SetUp gives the session, so a query carrying any other would not match.
const QByteArray kConsulta("\xB3,\xCD,123456,");

// The test plays the receiver: it listens on a local port, the session connects to it, and
// whatever the session sends piles up in lido. Tests clear lido when only later bytes should
// count.
class SessaoRelay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
        // The port is chosen by the system during listen, so the session can only be built after
        // it.
        sessao = std::make_unique<TSessaoRelay>("127.0.0.1", servidor.serverPort(), "123456", kTempos);
        sessao->inicia();
        ASSERT_TRUE(aceita());
    }
    bool aceita() {
        if (!waitUntil([&] { return servidor.hasPendingConnections(); })) return false;
        // Also used for a reconnection, where the new socket replaces the old one.
        receptor.reset(servidor.nextPendingConnection());
        QObject::connect(receptor.get(), &QTcpSocket::readyRead, [this] { lido += receptor->readAll(); });
        return true;
    }
    bool leu(const QByteArray& bytes) {
        // Searches all that has accumulated, so it does not matter how TCP splits the bytes.
        return waitUntil([&] { return lido.contains(bytes); });
    }

    QTcpServer servidor;
    std::unique_ptr<TSessaoRelay> sessao;
    // Qt makes the server the parent of this socket. Being declared after servidor, it is
    // destroyed first and is not deleted twice.
    std::unique_ptr<QTcpSocket> receptor;
    QByteArray lido;
};

TEST_F(SessaoRelay, IdentifiesAsksAndKeepsTheLink) {
    ASSERT_TRUE(waitUntil([&] { return lido.count("PROGRA") >= 2; })) << "PROGRA until accepted";
    receptor->write(kAceito);
    ASSERT_TRUE(leu(kConsulta));
    receptor->write("KRV\xE6");  // off line: the query goes on
    lido.clear();
    ASSERT_TRUE(waitUntil([&] { return lido.count(kConsulta) >= 3; }));
    EXPECT_FALSE(sessao->FModuloOnline());
    // The same bytes mean two things by order: the first acknowledgement accepts the connection,
    // the next one puts the module on line.
    receptor->write(kAceito);
    ASSERT_TRUE(waitUntil([&] { return sessao->FModuloOnline(); }));
    lido.clear();
    EXPECT_TRUE(leu("@"));
    ASSERT_TRUE(waitUntil([&] { return lido.count("@") >= 2; }));
    // A query written before the module came on line may still go out first.
    EXPECT_FALSE(lido.mid(lido.indexOf("@")).contains(kConsulta)) << "no query once the keep-alives begin";
}

TEST_F(SessaoRelay, BothAcknowledgementsInOneReadLeaveNothing) {
    QSignalSpy recebido(sessao.get(), &ITransporteModulo::recebido);
    // Both steps arrive in one write, so the session must take them apart rather than treat a read
    // as one message.
    receptor->write(kAceito + kAceito);
    ASSERT_TRUE(waitUntil([&] { return sessao->FModuloOnline(); }));
    EXPECT_TRUE(sessao->FConexaoAceita());
    receptor->write("P12");
    ASSERT_TRUE(waitUntil([&] { return !recebido.isEmpty(); }));
    EXPECT_EQ(recebido.takeFirst().at(0).toByteArray(), "P12") << "nothing of the acknowledgements was left";
}

TEST_F(SessaoRelay, APieceThatBeginsWithAnAtGoesOnWhole) {
    QSignalSpy recebido(sessao.get(), &ITransporteModulo::recebido);
    receptor->write(kAceito + kAceito);
    ASSERT_TRUE(waitUntil([&] { return sessao->FModuloOnline(); }));
    // The explicit length keeps the zeros. The session must not strip the "@" as a keep-alive,
    // since it cannot tell whether it belongs to an answer; TProtocoloModulo decides that.
    receptor->write(QByteArray("@\0\0\0", 4));  // the end of a password "s3nh@"
    ASSERT_TRUE(waitUntil([&] { return !recebido.isEmpty(); }));
    EXPECT_EQ(recebido.takeFirst().at(0).toByteArray(), QByteArray("@\0\0\0", 4));
}

TEST_F(SessaoRelay, WrapsOnlyTheModuleMessages) {
    receptor->write(kAceito + kAceito);
    ASSERT_TRUE(waitUntil([&] { return sessao->FModuloOnline(); }));
    lido.clear();
    // Only this message gets the prefix with the number; the ready-made frame and the greeting go
    // out as given.
    sessao->envia("P");
    sessao->envia(QByteArray("\xB3,\xCD,999,"));
    sessao->envia("PROGRA");
    // A greeting still waiting from before the acceptance goes in its place.
    EXPECT_TRUE(leu(QByteArray("\xB3,\xB4,123456,P")));
    EXPECT_TRUE(leu(QByteArray("\xB3,\xCD,999,")));
    EXPECT_TRUE(waitUntil([&] { return lido.endsWith("PROGRA") || lido.contains("PROGRA\xB3"); }));
    EXPECT_FALSE(lido.contains("\xB3,\xB4,123456,PROGRA")) << "the greeting goes bare";
    EXPECT_FALSE(lido.contains("\xB3,\xB4,123456,\xB3")) << "the frame goes bare";
}

TEST_F(SessaoRelay, AReopenedSocketIdentifiesAndAsksAgain) {
    receptor->write(kAceito + kAceito);
    ASSERT_TRUE(waitUntil([&] { return sessao->FModuloOnline(); }));
    // Closing the receiver's end makes the session connect again. Clearing lido then ensures that
    // the PROGRA found below came over the new socket.
    receptor->close();
    lido.clear();
    ASSERT_TRUE(aceita());
    ASSERT_TRUE(leu("PROGRA"));
    // Acceptance belongs to the connection, so it is lost with the old socket and the query waits
    // for a new acknowledgement.
    EXPECT_FALSE(sessao->FConexaoAceita());
    receptor->write(kAceito);
    EXPECT_TRUE(leu(kConsulta));
}

}  // namespace
