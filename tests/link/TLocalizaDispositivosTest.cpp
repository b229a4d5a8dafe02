/*
 * Checks the search for devices on the local network, from the broadcast address to the list of
 * devices found. EnderecoBroadcast and LeRespostaDescoberta are tested alone with tables; the last
 * two tests run a whole TLocalizaDispositivos over real UDP sockets on the loopback network.
 * Pesquisa takes an address and its mask, sends the request to the broadcast address they give,
 * collects answers for coletaMs and ends with Concluida, or reports a failure through Erro.
 */
#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QUdpSocket>

#include "link/TLocalizaDispositivos.h"
#include "support/Wait.h"

using namespace enlace;

namespace {

// The model fills 15 bytes and 21 zero bytes follow, so the port starts at offset 36. With a
// four-digit port the answer has 42 bytes; the too-short case keeps 39 and so loses the last
// digit. A model longer than 15 characters would push the port along, as leftJustified does not
// cut.
QByteArray respostaFixa(const QByteArray& modelo, const QByteArray& porta) {
    return modelo.leftJustified(15, ' ') + QByteArray(21, '\0') + porta + "\r\n";
}

}  // namespace

// The bits the mask leaves free are all set: in the third case 5 has its low two bits raised by
// 252, which gives 7.
TEST(TLocalizaDispositivosTest, DirectedBroadcast) {
    const struct {
        const char* ip;
        const char* mascara;
        const char* broadcast;
    } casos[] = {
        {"192.168.1.20", "255.255.255.0", "192.168.1.255"},
        {"10.1.2.3", "255.0.0.0", "10.255.255.255"},
        {"172.16.5.4", "255.255.252.0", "172.16.7.255"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EnderecoBroadcast(QHostAddress(c.ip), QHostAddress(c.mascara)).toString(), c.broadcast) << c.ip;
}

// In the tagged form byte 1 leads the model, 3 the port and 4 the address; a field ends at a line
// break or at the end of the data. A missing address is replaced by the sender's, but one that
// cannot be read rejects the answer. The literals are split after \x03 because the digits that
// follow would otherwise be read as part of the escape.
TEST(TLocalizaDispositivosTest, BothAnswerFormsKnownModelsOnly) {
    const QHostAddress de("192.168.1.50");
    const struct {
        const char* nome;
        QByteArray resposta;
        std::optional<TDispositivoRede> esperado;
    } casos[] = {
        {"fixed", respostaFixa("ZENTRA20E", "2000"), TDispositivoRede{"Zentra 20 Ethernet", "192.168.1.50", "2000"}},
        {"fixed, unknown model", respostaFixa("ROUTER-X", "2000"), std::nullopt},
        {"fixed, too short", respostaFixa("ZENTRA-32", "2000").left(39), std::nullopt},
        {"fixed, port not digits", respostaFixa("ZENTRA-32", "20x0"), std::nullopt},
        {"tagged, own address",
         QByteArray("\x01ZENTRA-32\r\n\x03"
                    "9000\r\n\x04"
                    "10.0.0.7\r\n"),
         TDispositivoRede{"Zentra 32 Zolt", "10.0.0.7", "9000"}},
        {"tagged, sender's address",
         QByteArray("\x01ZENTRA-8\n\x03"
                    "1234"),
         TDispositivoRede{"Zentra 8 Orvel", "192.168.1.50", "1234"}},
        {"tagged, empty model",
         QByteArray("\x01\r\n\x03"
                    "1234"),
         std::nullopt},
        {"tagged, bad address",
         QByteArray("\x01ZENTRA-8\n\x03"
                    "1234\n\x04nada"),
         std::nullopt},
    };
    for (const auto& c : casos) EXPECT_EQ(LeRespostaDescoberta(c.resposta, de), c.esperado) << c.nome;
}

TEST(TLocalizaDispositivosTest, FindsASimulatedDeviceOnTheLoopbackBroadcast) {
    // A device listening for the request; it answers twice (two rows).
    QUdpSocket dispositivo;
    ASSERT_TRUE(dispositivo.bind(QHostAddress::AnyIPv4, 0));
    QList<QByteArray> pedidos;
    QObject::connect(&dispositivo, &QUdpSocket::readyRead, [&] {
        while (dispositivo.hasPendingDatagrams()) {
            const QNetworkDatagram d = dispositivo.receiveDatagram();
            pedidos << d.data();
            for (int i = 0; i < 2; ++i)
                dispositivo.writeDatagram(respostaFixa("ZENTRA-20", "2001"), d.senderAddress(), d.senderPort());
            // An unknown model answers as well and must not appear in the list.
            dispositivo.writeDatagram(respostaFixa("OUTRO", "2001"), d.senderAddress(), d.senderPort());
        }
    });
    // Borrows a free port number from the system; the socket has to be closed again before the
    // search can bind that port.
    QUdpSocket livre;
    ASSERT_TRUE(livre.bind(QHostAddress::AnyIPv4, 0));
    const quint16 portaLocal = livre.localPort();
    livre.close();

    TLocalizaDispositivos localiza({.portaPedido = dispositivo.localPort(), .portaLocal = portaLocal, .coletaMs = 300});
    QSignalSpy fim(&localiza, &TLocalizaDispositivos::Concluida);
    QSignalSpy erro(&localiza, &TLocalizaDispositivos::Erro);
    localiza.Pesquisa({QHostAddress("127.0.0.1"), QHostAddress("255.0.0.0")});  // to 127.255.255.255
    // Waiting for either signal lets a failed search show its own message instead of a bare
    // timeout.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !fim.isEmpty() || !erro.isEmpty(); }, 5000));
    ASSERT_TRUE(erro.isEmpty()) << erro.first().first().toString().toStdString();
    EXPECT_EQ(pedidos, QList<QByteArray>{"Discovery: Who is out there"});
    const auto lista = fim.first().first().value<QList<TDispositivoRede>>();
    // The fixed form carries no address, so this one is the sender's.
    const TDispositivoRede esperado{"Zentra 20/Orvel", "127.0.0.1", "2001"};
    EXPECT_EQ(lista, (QList<TDispositivoRede>{esperado, esperado}));
}

TEST(TLocalizaDispositivosTest, PortInUseIsReportedAndNothingSent) {
    QUdpSocket ocupante;
    ASSERT_TRUE(ocupante.bind(QHostAddress::AnyIPv4, 0));  // bound without sharing
    TLocalizaDispositivos localiza({.portaPedido = 9, .portaLocal = ocupante.localPort(), .coletaMs = 100});
    QSignalSpy erro(&localiza, &TLocalizaDispositivos::Erro);
    localiza.Pesquisa({QHostAddress("127.0.0.1"), QHostAddress("255.0.0.0")});
    // No event loop runs between Pesquisa and this check, so the error must be raised before
    // Pesquisa returns.
    ASSERT_EQ(erro.size(), 1);
    EXPECT_TRUE(erro.first().first().toString().startsWith("Ocorreu um problema: "));
    EXPECT_FALSE(localiza.Pesquisando());
}
