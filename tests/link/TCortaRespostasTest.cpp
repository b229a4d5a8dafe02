/*
 * Feeds TCortaRespostas raw bytes in awkward pieces and checks the whole replies it cuts out. Each
 * call passes the time in ms, which decides when a kept partial reply is too old.
 */
#include <gtest/gtest.h>

#include "RespostaFixture.h"
#include "link/TCortaRespostas.h"

using namespace enlace;

namespace {

using Modo = TCortaRespostas::Modo;

TEST(TCortaRespostasTest, CortaRespostasJuntasPartidasEDescartaOQueNaoTemTag) {
    TCortaRespostas corta(Modo::ComTag, 30000);
    const QByteArray bloco = Resposta(0x88, "\x0a", 54);
    const QByteArray ok = Resposta(0x92, {}, 6);
    EXPECT_TRUE(corta.recebe("lixo" + bloco.left(20), 0).isEmpty());
    // The first 20 bytes were kept from the call before; the trailing "KR" is kept in turn until
    // "V" completes the tag.
    EXPECT_EQ(corta.recebe(bloco.mid(20) + ok + "KR", 10), (QList<QByteArray>{bloco, ok}));
    EXPECT_EQ(corta.recebe(QByteArray("V\xaa\xaa", 3), 20), QList<QByteArray>{QByteArray("KRV\xaa\xaa")});
    // A tag followed by a byte with no known length is dropped, the next reply cut.
    EXPECT_EQ(corta.recebe(QByteArray("KRV\x01") + ok, 30), QList<QByteArray>{ok});
    EXPECT_EQ(corta.pendentes(), 0);
}

// Direct replies come without "KRV", and the cutter puts it in front. The 0x01 has no known length
// and is skipped; the block's 51 bytes arrive as 30 and 21.
TEST(TCortaRespostasTest, DiretoPoeATagEDescartaBytesSemTamanho) {
    TCortaRespostas corta(Modo::Direto, 30000);
    const QByteArray bloco = Resposta(0x88, "\x0a", 54);
    EXPECT_EQ(corta.recebe(QByteArray("\x01") + bloco.mid(3, 30), 0), QList<QByteArray>{});
    EXPECT_EQ(corta.recebe(bloco.mid(33) + QByteArray("\x99\x99", 2), 0),
              (QList<QByteArray>{bloco, QByteArray("KRV\x99\x99")}));
}

TEST(TCortaRespostasTest, ParcialVelhaEEnvioDescartam) {
    TCortaRespostas corta(Modo::ComTag, 30000);
    const QByteArray ok = Resposta(0x92, {}, 6);
    corta.recebe(ok.left(4), 0);
    // 30001 ms is past the 30000 limit, and the remainder alone has no tag.
    EXPECT_TRUE(corta.recebe(ok.mid(4), 30001).isEmpty());  // the old start was dropped
    corta.recebe(ok.left(4), 40000);
    corta.limpa();
    EXPECT_TRUE(corta.recebe(ok.mid(4), 40001).isEmpty());
    EXPECT_EQ(corta.recebe(ok, 40002), QList<QByteArray>{ok});
}

// Either status length is accepted whichever version is set, even back to back.
TEST(TCortaRespostasTest, StatusNoOutroTamanhoDoProduto) {
    TCortaRespostas corta(Modo::ComTag, 30000);
    corta.defineContexto({160, 0x35});
    const QByteArray curto = Resposta(0x36, "\x18", 67);
    const QByteArray longo = Resposta(0x36, "\x18", 69);
    EXPECT_EQ(corta.recebe(longo, 0), QList<QByteArray>{longo});
    EXPECT_EQ(corta.recebe(curto, 0), QList<QByteArray>{curto});
    corta.defineContexto({160, 0x34});
    EXPECT_EQ(corta.recebe(longo + curto, 0), (QList<QByteArray>{longo, curto}));
}

}  // namespace
