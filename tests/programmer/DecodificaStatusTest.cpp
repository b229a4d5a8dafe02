/*
 * Checks how raw status replies of the panels turn into letters, numbers and a clock text. Two
 * decoders are covered, one for each reply layout; both take a reply and the state so far, and
 * answer a new state, or nothing when the reply is of another kind or too short. Fields that a
 * reply does not carry keep the value of the state passed in.
 */
#include <gtest/gtest.h>

#include "Respostas.h"
#include "programmer/DecodificaStatus.h"

using namespace programador;

namespace {

// Length of the reply these tests decode; one byte fewer is refused.
constexpr int k70 = 33;

StatusPainel decodifica70(std::initializer_list<std::pair<int, quint8>> bytes, int produto = 4) {
    const auto s = DecodificaStatus(RespostaStatus(k70, bytes), StatusPainel::Inicial(), produto);
    EXPECT_TRUE(s.has_value());
    // A fatal assertion cannot be used in a function that returns a value, so a refused reply is
    // marked as a failure and a default state lets the comparisons go on.
    return s.value_or(StatusPainel{});
}

}  // namespace

TEST(DecodificaStatus, ZoneLettersBypassWinsOverOpen) {
    // Bit 0 of byte 4 opens zone 1 and bit 0 of byte 7 bypasses it; with both set the letter is I.
    EXPECT_EQ(decodifica70({{4, 0x01}, {7, 0x01}}).Zonas.at(0), u'I');
    EXPECT_EQ(decodifica70({{4, 0x01}}).Zonas.at(0), u'A');
    // Zone 20 is bit 3 of byte 6; bits 4-7 of that byte are not zones.
    const StatusPainel s = decodifica70({{6, 0x18}});
    EXPECT_EQ(s.Zonas, QString(19, u'F') + u'A');
    EXPECT_EQ(s.Problemas.at(15), u'P');  // trouble 16 from bit 4
}

TEST(DecodificaStatus, PartitionsAndPGMs) {
    // 0x5D ends in the bit pairs 11 and 01, matching state 3 for B and 1 for A. Bits 4 to 7 of
    // 0xA1 are 0, 1, 0, 1, matching FTFT.
    const StatusPainel s = decodifica70({{10, 0x5D}, {13, 0xA1}});
    EXPECT_EQ(s.EstadoParticaoA, 1);
    EXPECT_EQ(s.EstadoParticaoB, 3);
    EXPECT_EQ(s.BitsParticoes, "FAFF");
    EXPECT_EQ(s.PGMs, "FAFA");
    EXPECT_EQ(s.PGMsHabilitadas, "FTFT");
    EXPECT_EQ(s.ParticaoBAtiva, u'T');
    EXPECT_EQ(s.SireneBAtiva, u'F');
}

TEST(DecodificaStatus, TroublesConnectionsSirensAndPassword) {
    const StatusPainel s = decodifica70({{11, 0x81}, {12, 0xD6}, {9, 0x90}});
    // 1 and 8 from byte 11; 10 from byte 12 bit 1; 12 and 15 from byte 9; 11 keeps its letter.
    EXPECT_EQ(s.Problemas, "POOOOOOPOPDPOOPO");
    EXPECT_EQ(s.Conexoes, "PO");
    EXPECT_EQ(s.Sirenes, "PO");
    EXPECT_EQ(s.SenhaSeisDigitos, u'P');
    EXPECT_EQ(s.ProblemaModuloCelular, u'P');
    // With no byte set the same field reads O, so the P above comes from the reply and not from
    // the initial state.
    EXPECT_EQ(decodifica70({}).SenhaSeisDigitos, u'O');
}

TEST(DecodificaStatus, EnabledZonesOfTheTwelveZonePanels) {
    for (int produto : {30, 43}) {
        // The same two bytes are read differently by product: here zones 13 to 20 read T, while
        // product 4 below reads F from zone 9 to the end.
        const StatusPainel s = decodifica70({{29, 0xFF}, {30, 0x00}}, produto);
        EXPECT_EQ(s.ZonasHabilitadas.mid(8, 4), "FFFF") << produto;
        EXPECT_EQ(s.ZonasHabilitadas.mid(12), QString(8, u'T')) << produto;
    }
    EXPECT_EQ(decodifica70({{29, 0xFF}, {30, 0x00}}, 4).ZonasHabilitadas.mid(8), QString(12, u'F'));
}

TEST(DecodificaStatus, ReadingsBypassPermissionsAndClock) {
    // Bytes 19 to 24 hold second, minute, hour, day, month and year, with the hex digits read as
    // decimal: 0x13 is 13 hours, not 19, and 0x19 is the year 2019.
    const StatusPainel s = decodifica70({{14, 0x03},
                                         {16, 0x08},
                                         {17, 159},
                                         {18, 0x99},
                                         {19, 0x05},
                                         {20, 0x04},
                                         {21, 0x13},
                                         {22, 0x25},
                                         {23, 0x12},
                                         {24, 0x19}});
    EXPECT_EQ(s.ZonasInibiveis, "TTFFFFFFFFFFFFFFFFFT");
    EXPECT_EQ(s.NivelBateria, 159);
    EXPECT_EQ(s.NivelSinal, 0x99);
    EXPECT_EQ(s.DataHoraPainel, "25/12/2019 13:04:05");
}

TEST(DecodificaStatus, OtherRepliesAndShortOnesChangeNothing) {
    QByteArray outra = RespostaStatus(k70, {{4, 0xFF}});
    outra[3] = char(0x88);
    EXPECT_FALSE(DecodificaStatus(outra, StatusPainel::Inicial(), 4));
    EXPECT_FALSE(DecodificaStatus(RespostaStatus(k70 - 1, {{4, 0xFF}}), StatusPainel::Inicial(), 4));
    // Three bytes are too few to have a byte 3, so the length must be checked before that byte is
    // read.
    EXPECT_FALSE(DecodificaStatus(QByteArray("KRV"), StatusPainel::Inicial(), 4));
}

TEST(DecodificaStatusV3, EveryFieldOfALongReply) {
    QByteArray r = RespostaStatus(69);
    // Each byte holds its own index, so an expected value also names its place: a battery level of
    // 12 was read from byte 12. Bytes 0 to 3 stay as built, because they identify the reply.
    for (int i = 4; i < 69; ++i) r[i] = char(i);
    // The clock starts with the hour in this layout: hour, minute, second, then day, month, year.
    r[6] = 0x13, r[7] = 0x04, r[8] = 0x05, r[9] = 0x25, r[10] = 0x12, r[11] = 0x19;
    const auto s = DecodificaStatusV3(r, StatusPainelV3{});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->QtdParticoes, 5);
    EXPECT_EQ(s->DataHoraPainel, "25/12/2019 13:04:05");
    EXPECT_EQ(s->NivelBateria, 12);
    EXPECT_EQ(s->Problemas, (std::array<quint8, 4>{13, 14, 15, 16}));
    EXPECT_EQ(s->PGMs, 17);
    EXPECT_EQ(s->NivelSinal, 19);
    EXPECT_EQ(s->TipoConexaoIP1, 20);
    EXPECT_EQ(s->TipoConexaoIP2, 21);
    EXPECT_EQ(s->EstadoParticoes, (std::array<quint8, 4>{30, 31, 32, 33}));
    for (int n = 1; n <= 32; ++n) EXPECT_EQ(s->EstadoZonas[n - 1], 33 + n) << n;
    EXPECT_EQ(s->EstadoEletrificador, 66);
    EXPECT_EQ(s->EletrificadorPresente, 67);
}

TEST(DecodificaStatusV3, AShortReplyLeavesTheFenceAsItWas) {
    const auto longa = DecodificaStatusV3(RespostaStatus(69, {{66, 1}, {67, 2}}), StatusPainelV3{});
    ASSERT_TRUE(longa);
    // The 67-byte reply's last byte is its check byte, not the fence's state.
    const auto curta = DecodificaStatusV3(RespostaStatus(67, {{34, 0x88}, {66, 0x5A}}), *longa);
    ASSERT_TRUE(curta);
    EXPECT_EQ(curta->EletrificadorPresente, 2);
    EXPECT_EQ(curta->EstadoEletrificador, 1);
    // Zone 1 did change, which shows that the short reply was decoded and not just answered with
    // the old state.
    EXPECT_EQ(curta->EstadoZonas[0], 0x88);
}

TEST(DecodificaStatusV3, RefusedReplies) {
    StatusPainelV3 atual;
    atual.NivelBateria = 150;
    QByteArray outra = RespostaStatus(69, {{12, 99}});
    outra[3] = char(0x37);
    EXPECT_FALSE(DecodificaStatusV3(outra, atual));
    // One byte short of the 67-byte reply accepted above.
    EXPECT_FALSE(DecodificaStatusV3(RespostaStatus(66, {{12, 99}}), atual));
    // A date echo that stops before its year byte.
    EXPECT_FALSE(DecodificaStatusV3(QByteArray("\xCA\xDB\x05\x04\x13\x25\x12", 7), atual));
}

TEST(DecodificaStatusV3, DateEchoSetsTheClockOnly) {
    StatusPainelV3 atual;
    atual.NivelBateria = 150;
    // After the two leading bytes the echo runs from second to year, unlike the long reply, which
    // puts the hour first.
    const auto s = DecodificaStatusV3(QByteArray("\xCA\xDB\x05\x04\x13\x25\x12\x19", 8), atual);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->DataHoraPainel, "25/12/2019 13:04:05");
    EXPECT_EQ(s->NivelBateria, 150);
}

TEST(DecodificaStatusV3, ConnectionTypeTexts) {
    EXPECT_EQ(TextoTipoConexao(0), "Desabilitado");
    EXPECT_EQ(TextoTipoConexao(7), "Ethernet");
    EXPECT_EQ(TextoTipoConexao(11), "Personalizado : OI");
    EXPECT_EQ(TextoTipoConexao(12), "Wi-Fi");
    // A number past the last known type gives no text at all, not a default one.
    EXPECT_FALSE(TextoTipoConexao(13));
}
