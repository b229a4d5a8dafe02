/*
 * Checks how the replies of the device are split into records. Each test writes a record in hex,
 * repeats it or follows it with 0xFF bytes, wraps it with the Resposta helper at the command's
 * exact length, and compares the decoded fields. The fim flag tells whether the download is over,
 * and its meaning differs between events and the other lists. A reply that fails its checks gives
 * an empty optional.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "RespostaFixture.h"
#include "link/DecodificaRespostas.h"

using namespace enlace;

namespace {

// QByteArray::fromHex skips the spaces, so records can be written in groups.
QByteArray hex(const char* texto) { return QByteArray::fromHex(texto); }
// A slot of 0xFF bytes is the end marker; the size passed is that of one record of the reply under
// test.
QByteArray fim(int tamanho) { return QByteArray(tamanho, char(0xFF)); }

}  // namespace

TEST(DecodificaRespostas, SensorsUntilTheEndMarker) {
    // serial B0000001, zone 5, version 1.2, signal 0x40, battery 0, state 01, 12:34:56 17/12/26.
    const QByteArray sensor = hex("B0000001 05 12 40 00 01 12 34 56 17 12 26");
    // 65 bytes hold the tag, the reply byte, four slots of 15 and the check. The marker sits in
    // the third slot, so two records are read.
    const auto lista = DecodificaSensores(Resposta(0x82, sensor + sensor + fim(15), 65));
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->registros.size(), 2u);
    EXPECT_TRUE(lista->fim);
    const TDadosSensor& s = lista->registros[0];
    EXPECT_EQ(s.versao, "1.2");
    // The serial is an unsigned decimal: 0xB0000001 is above the largest signed 32-bit number.
    EXPECT_EQ(s.serie, "2952790017");
    EXPECT_EQ(s.estado, "01");
    // Battery and signal are one character whose code is the raw byte, not a written number.
    EXPECT_EQ(s.bateria, QString(QChar(0)));
    EXPECT_EQ(s.zona, "05");
    EXPECT_EQ(s.sinal, QString(QChar(0x40)));
    EXPECT_EQ(s.arquivo, "0");
    EXPECT_EQ(QStringList({s.hora, s.minuto, s.segundo, s.dia, s.mes, s.ano}).join(":"), "12:34:56:17:12:26");

    // A marker in the first slot ends the list at once, and the sensor behind it is not read.
    const auto vazia = DecodificaSensores(Resposta(0x82, fim(15) + sensor, 65));
    ASSERT_TRUE(vazia);
    EXPECT_TRUE(vazia->registros.empty());
    EXPECT_TRUE(vazia->fim);

    const auto cheia = DecodificaSensores(Resposta(0x82, sensor + sensor + sensor + sensor, 65));
    EXPECT_EQ(cheia->registros.size(), 4u);
    // Four full slots without a marker leave the list open, so more may follow in another reply.
    EXPECT_FALSE(cheia->fim);
}

TEST(DecodificaRespostas, ControlsAndKeypads) {
    const QByteArray controle = hex("C1000002 0C 1A 01 01 02 03 04");
    const auto controles = DecodificaControles(Resposta(0x85, controle + fim(11), 60));
    ASSERT_TRUE(controles);
    ASSERT_EQ(controles->registros.size(), 1u);
    const TDadosControle& c = controles->registros[0];
    EXPECT_EQ(c.serie, QString::number(0xC1000002u));
    // The user number is written in decimal, so 0x0C gives 12, while the keys below keep their two
    // hex digits.
    EXPECT_EQ(c.usuario, "12");
    // The version keeps its hex nibble here, 1.A, unlike VersaoParaTexto, which writes 1.10.
    EXPECT_EQ(c.versao, "1.A");
    EXPECT_EQ(c.bateria, QString(QChar(1)));
    EXPECT_EQ(QStringList({c.tecla1, c.tecla2, c.tecla3, c.tecla4}).join(","), "01,02,03,04");

    const QByteArray teclado = hex("D3000003 21 00 00 03 C8 08 09 10 01 02 26 01");
    const auto teclados = DecodificaTeclados(Resposta(0xA1, teclado + teclado + teclado + teclado, 69));
    ASSERT_TRUE(teclados);
    ASSERT_EQ(teclados->registros.size(), 4u);
    // The fourth record is read to show that the step of 16 bytes holds through the whole reply.
    const TDadosTeclado& t = teclados->registros[3];
    EXPECT_EQ(t.versao, "2.1");
    EXPECT_EQ(t.endereco, "03");
    EXPECT_EQ(t.sinal, QString(QChar(0xC8)));
    EXPECT_EQ(t.ac, "01");
    EXPECT_EQ(t.ano, "26");
}

TEST(DecodificaRespostas, EventsEndMarkerFirstOrInTheMiddle) {
    const QByteArray evento = hex("1130 07 02 17 12 26 23 59 01");
    // Two bytes of package number come before five slots of 10 bytes, which with the tag, the
    // reply byte and the check make 57.
    const auto meio = DecodificaEventos(Resposta(0xE3, hex("002A") + evento + evento + fim(10), 57));
    ASSERT_TRUE(meio);
    ASSERT_EQ(meio->registros.size(), 2u);
    EXPECT_FALSE(meio->fim);  // only this package is over
    const TDadosEventoBuffer& e = meio->registros[0];
    EXPECT_EQ(e.codigo, "1130");
    EXPECT_EQ(e.zona, "07");
    EXPECT_EQ(e.particao, "2");
    EXPECT_EQ(QStringList({e.dia, e.mes, e.ano, e.hora, e.minuto, e.segundo}).join(" "), "17 12 26 23 59 01");
    EXPECT_EQ(e.pacote, "002A");

    const auto primeiro = DecodificaEventos(Resposta(0xE3, hex("002B") + fim(10) + evento, 57));
    ASSERT_TRUE(primeiro);
    EXPECT_TRUE(primeiro->registros.empty());
    // A marker in the first slot ends the whole download, though an event follows it.
    EXPECT_TRUE(primeiro->fim);
}

TEST(DecodificaRespostas, BufferPackagesAndBlocks) {
    const QByteArray registro = hex("010203040506");
    // In contrast to events, a marker in a middle slot already sets fim here.
    const auto pacote = DecodificaPacoteBuffer(Resposta(0xE2, hex("0000") + registro + fim(6) + registro, 31));
    ASSERT_TRUE(pacote);
    EXPECT_EQ(pacote->registros[0], registro);
    EXPECT_TRUE(pacote->fim);
    const auto cheio =
        DecodificaPacoteBuffer(Resposta(0xE2, hex("0000") + registro + registro + registro + registro, 31));
    EXPECT_FALSE(cheio->fim);

    // The first byte is the block number, followed by two blocks of 24 bytes; the rising values
    // would show a shift by one.
    QByteArray dados(1, char(12));
    for (int i = 0; i < 48; ++i) dados.append(char(i));
    const auto blocos = DecodificaBlocos(Resposta(0x88, dados, 54));
    ASSERT_TRUE(blocos);
    EXPECT_EQ(blocos->bloco, 12);
    EXPECT_EQ(blocos->primeiro, dados.mid(1, 24));
    EXPECT_EQ(blocos->segundo, dados.mid(25, 24));
}

TEST(DecodificaRespostas, NothingIsReadFromARefusedReply) {
    QByteArray errada = Resposta(0x82, fim(15), 65);
    // Changes one bit of the check byte and leaves the length of 65 right.
    errada[64] = char(errada[64] ^ 0x10);
    EXPECT_FALSE(DecodificaSensores(errada));
    EXPECT_FALSE(DecodificaSensores(Resposta(0x82, fim(15), 64)));
    EXPECT_FALSE(DecodificaControles(Resposta(0x82, fim(15), 65)));  // another command's reply
    EXPECT_FALSE(DecodificaTeclados(Resposta(0xA1, {}, 68)));
    EXPECT_FALSE(DecodificaEventos(Resposta(0xE3, {}, 56)));
    EXPECT_FALSE(DecodificaPacoteBuffer(Resposta(0xE2, {}, 30)));
    EXPECT_FALSE(DecodificaBlocos(Resposta(0x88, {}, 53)));
    // A 0xC7 confirmation can answer the same command, but it carries no blocks.
    EXPECT_FALSE(DecodificaBlocos(Resposta(0xC7, {}, 5)));
}
