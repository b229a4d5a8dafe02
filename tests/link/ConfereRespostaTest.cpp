/*
 * Checks how a reply is judged against the frame that asked for it. Replies are built with the
 * Resposta helper at a chosen length, damaged where needed, and given to ConfereResposta with a
 * product and version, which settle the length of a status reply. The outcomes cover the tag, the
 * length, the check byte, and the match between reply and command.
 */
#include <gtest/gtest.h>

#include "RespostaFixture.h"
#include "link/ConfereResposta.h"
#include "link/Quadros.h"
#include "link/TabelaComandos.h"

using namespace enlace;
using R = TResultadoResposta;

TEST(ConfereResposta, EveryReplyGoodBadCheckAndOneByteShort) {
    const TContextoResposta contexto{161, 0x35};
    struct Caso {
        quint8 comando;
        quint8 respostaByte;
        R boa;
    };
    // Where the reply byte repeats the command, the reply is valid. For command 0x88, the last row
    // group adds the replies for confirmed, refused and busy, and 0x82, which belongs to another
    // command.
    const Caso casos[] = {
        {0x82, 0x82, R::Valida},     {0x85, 0x85, R::Valida},   {0xA1, 0xA1, R::Valida},  {0xE2, 0xE2, R::Valida},
        {0xE3, 0xE3, R::Valida},     {0x88, 0x88, R::Valida},   {0x36, 0x36, R::Valida},  {0x95, 0x95, R::Valida},
        {0x93, 0x93, R::Valida},     {0xA4, 0xA4, R::Valida},   {0x80, 0x80, R::Valida},  {0x89, 0x89, R::Valida},
        {0x88, 0xC7, R::Confirmada}, {0x88, 0x99, R::Recusada}, {0x88, 0xAA, R::Ocupado}, {0x88, 0x82, R::Outra},
    };
    for (const Caso& c : casos) {
        const QByteArray quadro = MontaQuadro(c.comando, QByteArray(1, '\x01'));
        // The length follows the reply byte, not the command: a 0xC7 answer to 0x88 has its own
        // size.
        const int n = TamanhoResposta(c.respostaByte, contexto.produto, contexto.versao);
        const QByteArray boa = Resposta(c.respostaByte, QByteArray::fromHex("0102030405"), n);
        SCOPED_TRACE(QString::number(c.respostaByte, 16).toStdString());

        // Bytes before the tag are skipped and do not appear in the returned frame. The length 6
        // is given because the noise starts with a zero.
        const TResposta r = ConfereResposta(QByteArray("\x00\x13lixo", 6) + boa, quadro, contexto);
        EXPECT_EQ(r.resultado, c.boa);
        EXPECT_EQ(r.quadro, boa);

        QByteArray checkErrado = boa;
        // Flips one bit of the last byte, the check, and leaves the length right; the result must
        // then carry no frame.
        checkErrado[n - 1] = char(checkErrado[n - 1] ^ 0x01);
        EXPECT_EQ(ConfereResposta(checkErrado, quadro, contexto).resultado, R::CheckErrado);
        EXPECT_TRUE(ConfereResposta(checkErrado, quadro, contexto).quadro.isEmpty());

        EXPECT_EQ(ConfereResposta(boa.left(n - 1), quadro, contexto).resultado, R::TamanhoErrado);
        // The length must match exactly: one extra byte is refused just like a missing one.
        EXPECT_EQ(ConfereResposta(boa + '\0', quadro, contexto).resultado, R::TamanhoErrado);
    }
}

TEST(ConfereResposta, TagAndUnknownReplies) {
    const QByteArray quadro = QuadroPollStatus();
    EXPECT_EQ(ConfereResposta("KR", quadro, {}).resultado, R::SemTag);
    // The tag is complete here but no reply byte follows, so the fault is the length and no longer
    // the tag.
    EXPECT_EQ(ConfereResposta("KRV", quadro, {}).resultado, R::TamanhoErrado);
    EXPECT_EQ(ConfereResposta(Resposta(0x37, {}, 5), quadro, {}).resultado, R::TamanhoErrado);
    // A status reply whose product has no known length is refused.
    EXPECT_EQ(ConfereResposta(Resposta(0x36, {}, 33), quadro, {7, 0x19}).resultado, R::TamanhoErrado);
    EXPECT_EQ(ConfereResposta(Resposta(0x36, {}, 33), quadro, {30, 0x19}).resultado, R::Valida);
    EXPECT_EQ(ConfereResposta(Resposta(0x36, {}, 67), quadro, {161, 0x34}).resultado, R::Valida);
}

TEST(ConfereResposta, StatusReplyAtTheOtherLengthOfItsProduct) {
    const QByteArray quadro = QuadroPollStatus();
    // Product 161 uses 67 bytes at version 0x34 and 69 at 0x35. The other length of the pair is
    // accepted too, and the flag tells the caller about it.
    const TResposta longa = ConfereResposta(Resposta(0x36, {}, 69), quadro, {161, 0x34});
    EXPECT_EQ(longa.resultado, R::Valida);
    EXPECT_TRUE(longa.tamanhoAlternativo);
    const TResposta curta = ConfereResposta(Resposta(0x36, {}, 67), quadro, {163, 0x35});
    EXPECT_EQ(curta.resultado, R::Valida);
    EXPECT_TRUE(curta.tamanhoAlternativo);
    EXPECT_FALSE(ConfereResposta(Resposta(0x36, {}, 69), quadro, {161, 0x35}).tamanhoAlternativo);

    QByteArray errada = Resposta(0x36, {}, 69);
    errada[68] = char(errada[68] ^ 1);
    // The other length counts only with a correct check byte, so this damaged reply is reported as
    // a wrong length, not as a wrong check.
    EXPECT_EQ(ConfereResposta(errada, quadro, {161, 0x34}).resultado, R::TamanhoErrado);
    // Product 162 and the 70-block panels have one length only.
    EXPECT_EQ(ConfereResposta(Resposta(0x36, {}, 69), quadro, {162, 0x59}).resultado, R::TamanhoErrado);
    EXPECT_EQ(ConfereResposta(Resposta(0x36, {}, 67), quadro, {5, 0x39}).resultado, R::TamanhoErrado);
}

TEST(ConfereResposta, BlockWriteReplyMustEchoTheFrame) {
    TImagem imagem{};
    imagem[7 * 24 + 3] = 0x55;
    const QByteArray quadro = QuadroEscritaBloco(7, imagem);
    // Skips the frame's two leading bytes and takes 25: the block number and its 24 data bytes.
    // With the tag, the reply byte and the check that makes 30.
    const QByteArray eco = Resposta(0xCA, quadro.mid(2, 25), 30);
    EXPECT_EQ(ConfereResposta(eco, quadro, {}).resultado, R::Valida);
    QByteArray outro = quadro.mid(2, 25);
    // Index 4 is data offset 3, after the block number, where the image holds 0x55. The reply is
    // built anew with a correct check, so it is refused for its content.
    outro[4] = 0x66;
    EXPECT_EQ(ConfereResposta(Resposta(0xCA, outro, 30), quadro, {}).resultado, R::Outra);
}
