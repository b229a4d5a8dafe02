/*
 * Checks how the internet watch judges its sites, and what follows from its result in the hub, in
 * the STATUS row and in the query for the public address. The sites and the address server are
 * sockets on loopback, so no outside network is needed. The last test joins the parts: the watch
 * signals the hub, the hub's alarm stores the failure, and TIpPublico asks the hub before it sends
 * a request.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTemporaryDir>

#include "MensagensGravadas.h"
#include "RecordingSoundPlayer.h"
#include "console/TIpPublico.h"
#include "console/TVigiaInternet.h"
#include "console/TdmLocal.h"
#include "platform/EnvironmentVariables.h"
#include "support/BarramentoDoTeste.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

using namespace console;

namespace {

QString Site(quint16 porta) { return QString("http://127.0.0.1:%1").arg(porta); }

// Sites on loopback: one that takes connections, one whose port is closed.
struct Sites {
    // Without a port number the system picks a free one, which alcancavel() reads back.
    Sites() { EXPECT_TRUE(aberto.listen(QHostAddress::LocalHost)); }
    QTcpServer aberto;
    // Chosen once and kept, so that a test can open a server on this very port later.
    quint16 portaFechada = testsupport::freePort();
    QString alcancavel() const { return Site(aberto.serverPort()); }
    QString inalcancavel() const { return Site(portaFechada); }
};

// An HTTP server of one answer, which writes down the requests it got.
struct ServidorIp : QTcpServer {
    ServidorIp() {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                pedidos << s->readAll();
                // The length 12 counts the 11 characters of the address and the line feed. The
                // test expects the address without that line feed.
                s->write("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 12\r\n\r\n203.0.113.7\n");
                // Qt sends what is still waiting to be written before it closes the connection.
                s->disconnectFromHost();
            });
        });
    }
    QString host() const { return QString("127.0.0.1:%1").arg(serverPort()); }
    QList<QByteArray> pedidos;
};

}  // namespace

TEST(TVigiaInternet, TestaDoSegundoSiteEmDiante) {
    Sites sites;
    const QString a = sites.alcancavel(), f = sites.inalcancavel();
    // One reachable site after the first is enough: {f, f, a} skips the first f, fails on the
    // second and succeeds on a. With no site or just one, nothing is left to test and the
    // interface decides. Without an active interface the result is false, even for {a, a}, whose
    // second site answers.
    struct Caso {
        const char* nome;
        QStringList urls;
        bool interfaceAtiva;
        bool haInternet;
    } casos[] = {
        {"the third reachable", {f, f, a}, true, true},
        {"https without a reachable port 443", {a, "https://127.0.0.1"}, true, false},
        {"no site: up while an interface is", {}, true, true},
        {"one site: nothing left to test, up while an interface is", {f}, true, true},
        {"no interface but loopback", {a, a}, false, false},
        {"no interface, no site", {}, false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(TVigiaInternet::Testa(caso.urls, caso.interfaceAtiva), caso.haInternet);
    }
}

// Three sites, the second and third unreachable: failure, though the first
// answers: it is never tested.
TEST(TVigiaInternet, OPrimeiroSiteNuncaETestado) {
    Sites sites;
    EXPECT_FALSE(TVigiaInternet::Testa({sites.alcancavel(), sites.inalcancavel(), sites.inalcancavel()}, true));
    // A connection made by Testa would already be waiting at this server; 100 ms without one shows
    // that the first site was not contacted.
    EXPECT_FALSE(sites.aberto.waitForNewConnection(100));
}

// The watch's results set and clear the hub's internet failure, and the alarm
// writes STATUS.FALHA_INTERNET at each change; the public address is asked
// only while the link is up.
TEST(TVigiaInternet, FalhaSegueOsSitesEIpSoComInternet) {
    // Declared first, so it is still there when the hub is destroyed.
    testsupport::BarramentoDoTeste barramento;
    testsupport::TestDatabase db;
    MensagensGravadas mensagens;
    RecordingSoundPlayer som;
    QTemporaryDir pasta;
    TServicos servicos(pasta.path() + "/");
    TdmLocal hub(db.config(), {"SYSDBA", "test"}, mensagens, som, servicos);
    ASSERT_TRUE(hub.DataModuleCreate());
    ASSERT_TRUE(hub.LerConfiguracoes());
    const auto falhaGravada = [] {
        return dados::TAcessoBD::getInstance()
            .ExecutaLeitura("select FALHA_INTERNET from STATUS")
            .Texto(0, "FALHA_INTERNET");
    };
    ServidorIp servidorIp;
    // The hub is asked through this function, so the answer follows its present state and not the
    // one at construction.
    TIpPublico ip(servidorIp.host(), [&] { return hub.HasFalhaInternet(); });
    QStringList respostas;
    QObject::connect(&ip, &TIpPublico::Resposta, [&](const QString& texto) { respostas << texto; });

    Sites sites;
    QTcpServer site;  // comes up later on the closed port
    {
        // The first site answers but is skipped, and the second is closed, so the watch starts
        // with a failure. The block ends the watch before the address is asked for with the link
        // up.
        TVigiaInternet vigia(
            {sites.alcancavel(), sites.inalcancavel()}, [] { return true; }, 10);
        QObject::connect(&vigia, &TVigiaInternet::Resultado, &hub, &TdmLocal::UpdateInternetStatus);
        vigia.start();
        ASSERT_TRUE(testsupport::waitUntil([&] { return hub.HasFalhaInternet(); }));
        // Run by hand, so the test does not depend on the alarm's own timing.
        hub.tmrAlarmeDeFalhaTimer();
        EXPECT_EQ(falhaGravada(), "T");
        ip.Atualiza();
        // The failure text is there as soon as Atualiza returns, with no wait; the empty pedidos
        // below confirms that no request was sent.
        EXPECT_EQ(respostas, QStringList{TIpPublico::TextoFalha});

        // Only the closed port changes, so the failure can clear only because the second site now
        // answers.
        ASSERT_TRUE(site.listen(QHostAddress::LocalHost, sites.portaFechada));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !hub.HasFalhaInternet(); }));
        hub.tmrAlarmeDeFalhaTimer();
        EXPECT_EQ(falhaGravada(), "F");
    }
    EXPECT_TRUE(servidorIp.pedidos.isEmpty());
    ip.Atualiza();
    ASSERT_TRUE(testsupport::waitUntil([&] { return respostas.size() == 2; }));
    EXPECT_EQ(respostas[1], "203.0.113.7");
    ASSERT_EQ(servidorIp.pedidos.size(), 1);
    EXPECT_TRUE(servidorIp.pedidos[0].startsWith("GET /ip.php HTTP/1.1\r\n")) << servidorIp.pedidos[0].toStdString();
    EXPECT_TRUE(servidorIp.pedidos[0].contains("Accept: text/html, */*\r\n"));

    // The hub still reports no failure, so this time the request itself fails, and it ends in the
    // same text.
    servidorIp.close();
    ip.Atualiza();
    ASSERT_TRUE(testsupport::waitUntil([&] { return respostas.size() == 3; }));
    EXPECT_EQ(respostas[2], TIpPublico::TextoFalha);
}
