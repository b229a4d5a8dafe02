/*
 * Checks the bytes TComando builds for panels and how it recognises their keep-alives. Replies
 * reuse the sequence and command of the received frame, while frames the receiver starts itself
 * take their sequence from a counter in the object. Expected frames are written out whole, so
 * size, sequence, command, data and closing XOR are all compared.
 */
#include <gtest/gtest.h>

#include "receiver/TComando.h"

using namespace dados;
using namespace rx;

namespace {

QByteArray hex(const char* texto) { return QByteArray::fromHex(texto); }

TDispositivo dispositivo(const QString& via, int gprs, int ethernet) {
    TDispositivo d = TDispositivo::Modulo("123456", true, "ZENTRA20MORV");
    d.setVia(via);
    d.setTimeOut_KeepAlive_GPRS(gprs);
    d.setTimeOut_KeepAlive_Ethernet(ethernet);
    return d;
}

}  // namespace

TEST(TComandoTest, RepliesEchoTheReceivedFrame) {
    // The limit of the link not in use is 99, so reading the wrong one would put 97 (0x61) in the
    // reply instead of 8 or 3.
    const TDispositivo gprs10 = dispositivo("GPRS", 10, 99);
    const TDispositivo ethernet5 = dispositivo("ETHERNET", 99, 5);
    struct Caso {
        const char* nome;
        QByteArray obtido, esperado;
    } casos[] = {
        {"keep-alive, GPRS limit 10", TComando::montarComandoKeepAlive(hex("7b0507407f"), true, gprs10),
         hex("7b0607400832")},
        {"released panel, Ethernet limit 5", TComando::montarComandoKeepAlive(hex("7b301121"), true, ethernet5),
         hex("7b07112101034e")},
        {"refused identification", TComando::montarComandoKeepAlive(hex("7b30112a"), false, ethernet5),
         hex("7b07112a000344")},
        {"refused event: no flag", TComando::montarComandoKeepAlive(hex("7b18092400"), false, gprs10),
         hex("7b0609240858")},
        {"event acknowledgement",
         TComando::montarComandoRespostaEvento(hex("7b1833243132333431313330303130303100000102020000")),
         hex("7b0a3324010000010264")},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.obtido.toHex(), c.esperado.toHex()) << c.nome;
}

TEST(TComandoTest, FramesOfTheReceiverTakeTheSharedSequenceFromOne) {
    TComando comando;
    EXPECT_EQ(comando.montarComandoStatus().toHex(), hex("7b050193ec").toHex());
    EXPECT_EQ(comando.montarComandoAtualizacaoKeepAlive(dispositivo("GPRS", 10, 5)).toHex(),
              hex("7b0602400837").toHex());
    // Sequences 1 and 2 are already used; these 253 calls take 3 to 255, so the next frame carries
    // 0 in its third byte.
    for (int i = 3; i <= 255; ++i) comando.ProximaSequencia();
    EXPECT_EQ(quint8(comando.montarComandoStatus()[2]), 0) << "after 255 comes 0";
}

// The byte is the limit of the current link minus 2, held within 1 to 255: 10 gives 8, 2 gives 1
// instead of 0, and 257 is the first limit to reach 255.
TEST(TComandoTest, KeepAliveTimeoutByteStaysWithinOneToTwoHundredFiftyFive) {
    for (auto [limite, esperado] : {std::pair{10, 8}, {3, 1}, {2, 1}, {0, 1}, {-5, 1}, {257, 255}, {1000, 255}})
        EXPECT_EQ(TComando::TempoKeepAlive(dispositivo("GPRS", limite, 50)), esperado) << limite;
    EXPECT_EQ(TComando::TempoKeepAlive(dispositivo("ETHERNET", 50, 7)), 5);
}

// The flag picks the protocol: a new frame is judged by its fourth byte, 0x40, so one of three
// bytes must give false.
TEST(TComandoTest, KeepAlivesOfBothProtocolsAreToldFromOtherMessages) {
    struct Caso {
        QByteArray mensagem;
        bool quadroNovo, keepAlive;
    } casos[] = {
        {hex("7b0507407f"), true, true},    // new-protocol keep-alive frame
        {hex("7b0507247f"), true, false},   // new-protocol event frame
        {"{\x05\x07", true, false},         // too short to carry a command
        {"@", false, true},                 // old-protocol keep-alive
        {"$1234E130010001", false, false},  // old-protocol event block
        {"", false, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TComando::EhKeepAlive(c.mensagem, c.quadroNovo), c.keepAlive) << c.mensagem.toHex().constData();
}
