/*
 * Checks the readers and predicates that judge what a receiver answered. Most tests build a valid
 * message with the matching builder, see it accepted, then change one thing and see it refused.
 * Many predicates take the answer together with the message it replies to, because the same bytes
 * can confirm one message and mean nothing for another.
 */
#include <gtest/gtest.h>

#include "sim/Bytes.h"
#include "sim/MensagensAntigas.h"
#include "sim/MensagensSoftware.h"
#include "sim/QuadrosNovos.h"
#include "sim/RespostasEsperadas.h"

using namespace sim;

namespace {
QByteArray hex(const char* texto) { return QByteArray::fromHex(QByteArray(texto).replace(' ', "")); }
}  // namespace

TEST(RespostasTest, LerQuadroRecusaTamanhoOuVerificacaoErrados) {
    const QByteArray bom = montarQuadroKeepAlive(3);
    ASSERT_TRUE(lerQuadro(bom).has_value());
    EXPECT_EQ(lerQuadro(bom)->seq, 3);
    EXPECT_EQ(lerQuadro(bom)->cmd, '@');

    QByteArray xorErrado = bom;
    // The frame has five bytes, so index 4 is the check byte and the contents stay intact.
    xorErrado[4] = char(xorErrado[4] ^ 1);
    QByteArray lenErrado = bom;
    lenErrado[1] = 6;
    // Besides the two altered bytes, the list tries a frame cut short, one with a byte too many
    // and one with the wrong opening byte.
    for (const QByteArray& ruim : {xorErrado, lenErrado, bom.left(4), bom + "x", QByteArray("@") + bom.mid(1)})
        EXPECT_FALSE(lerQuadro(ruim).has_value()) << ruim.toHex(' ').constData();
}

TEST(RespostasTest, RespostaDeHoraIdaEVolta) {
    // Day, month, hour, minute and second all differ, so swapping two of them on the way there or
    // back would show.
    const QDateTime hora(QDate(2026, 12, 31), QTime(23, 59, 58));
    const QByteArray r = montarRespostaHora(hora);
    ASSERT_EQ(r.size(), 28);
    EXPECT_EQ(lerRespostaHora(r), hora);

    QByteArray xorErrado = r;
    // Index 27 is the last of the 28 bytes, the check byte.
    xorErrado[27] = char(xorErrado[27] ^ 0x40);
    EXPECT_FALSE(lerRespostaHora(xorErrado).has_value());
    EXPECT_FALSE(lerRespostaHora(r.left(27)).has_value());
}

TEST(RespostasTest, RespostasDaPortaDoProgramador) {
    EXPECT_EQ(lerRespostaKRV("KRV" + hex("C7")), RespostaKRV::Aceito);
    EXPECT_EQ(lerRespostaKRV("KRV" + hex("E6")), RespostaKRV::OffLine);
    EXPECT_EQ(lerRespostaKRV("KRV" + hex("D5")), RespostaKRV::NaoCadastrado);
    // An unknown code is refused, and so is a known one with a byte after it: the answer has to
    // match to its full length.
    EXPECT_FALSE(lerRespostaKRV("KRV" + hex("DD")).has_value());
    EXPECT_FALSE(lerRespostaKRV("KRV" + hex("C7 00")).has_value());

    EXPECT_EQ(lerRespostaCota(montarRespostaCota(12)), 12);
    // The digits stand between two 0x80 bytes; the first line has no digits, the second no closing
    // byte.
    EXPECT_FALSE(lerRespostaCota(hex("80 80")).has_value());
    EXPECT_FALSE(lerRespostaCota(hex("80 33")).has_value());

    const QByteArray id =
        "356789012345678"
        "0A1B2C3D4E5F";
    // The device's key has to match before its message is handed over, without the tag and the
    // key.
    EXPECT_EQ(lerMensagemDoDispositivo("KRV" + id + hex("88 01"), id), hex("88 01"));
    EXPECT_FALSE(lerMensagemDoDispositivo("KRV" + id + hex("88 01"), "123456").has_value());
}

// The tag need not come first: "xxKRV" counts as a confirmation, while "@", "B" and an empty
// answer do not.
TEST(RespostasTest, ConfirmacaoDoConsole) {
    for (const QByteArray& sim : {QByteArray("L"), QByteArray("{"), hex("8F"), QByteArray("xxKRV")})
        EXPECT_TRUE(isConfirmacaoConsole(sim)) << sim.constData();
    for (const QByteArray& nao : {QByteArray("@"), QByteArray("B"), QByteArray()})
        EXPECT_FALSE(isConfirmacaoConsole(nao)) << nao.constData();
}

TEST(RespostasTest, ConfirmacaoDeEventoNovo) {
    EventoNovo ev;
    ev.numero = 258;
    const QByteArray quadro = montarQuadroEvento(9, ev);
    EXPECT_TRUE(isAckForEvent(montarAckEvento(quadro), quadro));

    // quadro was built before this change and still carries 258, so only the confirmations differ
    // from here on.
    ev.numero = 259;
    EXPECT_FALSE(isAckForEvent(montarAckEvento(montarQuadroEvento(9, ev)), quadro)) << "another event's number";
    EXPECT_FALSE(isAckForEvent(montarAckEvento(montarQuadroEvento(10, ev)), quadro)) << "another SEQ";
    EXPECT_FALSE(isAckForEvent(montarRespostaKeepAliveNovo(quadro, {}, 3), quadro)) << "a blocked device's refusal";
    // An empty answer, as when nothing came, is not a confirmation.
    EXPECT_FALSE(isAckForEvent({}, quadro));
}

TEST(RespostasTest, ConfirmacaoDeBlocoAntigo) {
    EventoAntigo ev;
    const QByteArray bloco = montarBlocoEvento(ev);
    EXPECT_TRUE(isAckForEvent("@", bloco));
    EXPECT_TRUE(isAckForEvent(hex("40 08"), bloco));
    EXPECT_FALSE(isAckForEvent("-", bloco));
    EXPECT_FALSE(isAckForEvent("+", bloco));

    // A SELVURA module gets the block's byte 3, its digits 10-15 read as A-F.
    EXPECT_TRUE(isAckForEvent("7", montarBlocoEventoSelvura(ev, "07"), true));
    // "<" is 0x3C, twelve above "0", and twelve written as a hex digit is "C".
    EXPECT_TRUE(isAckForEvent("C", montarBlocoEventoSelvura(ev, "0<"), true));
    EXPECT_FALSE(isAckForEvent("@", montarBlocoEventoSelvura(ev, "07"), true));
}

TEST(RespostasTest, LiberacaoERecusaDeDispositivoNovo) {
    // Both answers below reply to this one frame and differ only in the status byte, 0x01 for
    // released and 0x00 for blocked.
    const QByteArray ident = montarQuadroIdentificacao(4, {}, montarBlocoStatusPainel({}));
    const QByteArray liberado = montarRespostaKeepAliveNovo(ident, 0x01, 3);
    const QByteArray bloqueado = montarRespostaKeepAliveNovo(ident, 0x00, 3);
    EXPECT_TRUE(isLiberacao(liberado, ident));
    EXPECT_FALSE(isRecusa(liberado, ident));
    EXPECT_TRUE(isRecusa(bloqueado, ident));
    EXPECT_FALSE(isLiberacao(bloqueado, ident));
    EXPECT_EQ(prazoDaResposta(liberado), 3);

    const QByteArray evento = montarQuadroEvento(5, {});
    // An event answered in the keep-alive form, without a status byte, counts as a refusal; its
    // proper confirmation does not.
    EXPECT_TRUE(isRecusa(montarRespostaKeepAliveNovo(evento, {}, 3), evento));
    EXPECT_FALSE(isRecusa(montarAckEvento(evento), evento));

    const QByteArray keepAlive = montarQuadroKeepAlive(6);
    EXPECT_TRUE(isRespostaKeepAlive(montarRespostaKeepAliveNovo(keepAlive, {}, 8), keepAlive));
    // Same kind of answer, but built for SEQ 7 while the keep-alive sent was SEQ 6.
    EXPECT_FALSE(isRespostaKeepAlive(montarRespostaKeepAliveNovo(montarQuadroKeepAlive(7), {}, 8), keepAlive));

    EXPECT_TRUE(isPedidoStatus(montarPedidoStatus(1)));
    EXPECT_TRUE(isAtualizacaoKeepAlive(montarAtualizacaoKeepAlive(1, 4)));
    EXPECT_FALSE(isAtualizacaoKeepAlive(montarPedidoStatus(1)));
}
