/*
 * Exercises the simulated panel through recebe: each test sends request frames made by quadro and
 * looks at the writes returned. It covers block reads and writes, status requests, programmed
 * failures, setting the clock and the installer's password. The panel keeps its image, request
 * count and pending failures between calls, so the order of requests within a test matters.
 */
#include <gtest/gtest.h>

#include "sim/Bytes.h"
#include "sim/SimPainelProgramacao.h"

using namespace sim;

namespace {

// Puts 0xB3 in front, fills with zeros up to tamanho and adds the check byte, so the frame is one
// byte longer than tamanho: 8 by default, 28 for block writes. A literal that stops at a zero byte
// loses nothing, since the filling puts it back.
QByteArray quadro(QByteArray inicio, int tamanho = 7) {
    inicio.prepend(char(0xB3));
    inicio = inicio.leftJustified(tamanho, '\0');
    return inicio + char(xorDe(inicio));
}

TEST(SimPainelProgramacaoTest, LeBlocosEGravaUmBlocoComTagOuDireto) {
    SimPainelProgramacao painel(SimPainelProgramacao::Modo::ComTag);
    const QByteArray leitura = painel.recebe(quadro("\x88\x0a")).escritas.value(0);
    ASSERT_EQ(leitura.size(), 54);
    EXPECT_TRUE(leitura.startsWith("KRV\x88\x0a"));
    // Blocks are 24 bytes apart, so block 10 starts at image byte 240; the answer's data begin
    // after the tag, the command and the block number.
    EXPECT_EQ(byteEm(leitura, 5), painel.imagem[10 * 24]);
    EXPECT_EQ(xorDe(leitura.mid(3)), 0);

    QByteArray escrita = QByteArray("\xca\x05", 2) + QByteArray(24, 'x');
    const QByteArray eco = painel.recebe(quadro(escrita, 27)).escritas.value(0);
    // Skipping the tag and the command leaves the block number and its 24 data bytes, 25 in all.
    EXPECT_EQ(eco.mid(4, 25), escrita.mid(1));
    EXPECT_EQ(painel.imagem[5 * 24 + 23], 'x');

    SimPainelProgramacao direto(SimPainelProgramacao::Modo::Direto);
    // The same read without the three-byte "KRV" tag: 54 becomes 51.
    EXPECT_EQ(direto.recebe(quadro("\x88\x0a")).escritas.value(0).size(), 51);
    EXPECT_EQ(direto.recebe(quadro("\x82\x00")).escritas.value(0).size(), 62);
}

TEST(SimPainelProgramacaoTest, Bloco62EcoaSoOPrimeiroByte) {
    SimPainelProgramacao painel(SimPainelProgramacao::Modo::ComTag);
    // 0x3e is block 62; its echo keeps the number and the first data byte, with zeros for the
    // other 23.
    const QByteArray eco = painel.recebe(quadro(QByteArray("\xca\x3e", 2) + QByteArray(24, 'y'), 27)).escritas.value(0);
    EXPECT_EQ(eco.mid(4, 2), QByteArray("\x3e" "y"));
    EXPECT_EQ(eco.mid(6, 23), QByteArray(23, '\0'));
}

TEST(SimPainelProgramacaoTest, StatusPorProdutoEArmarDepoisDeNPedidos) {
    SimPainelProgramacao antigo(SimPainelProgramacao::Modo::ComTag, 5);
    EXPECT_EQ(antigo.recebe(quadro("\x36\x18")).escritas.value(0).size(), 33);
    SimPainelProgramacao velho(SimPainelProgramacao::Modo::ComTag, 160, 0x34);
    EXPECT_EQ(velho.recebe(quadro("\x36\x18")).escritas.value(0).size(), 67);

    SimPainelProgramacao painel(SimPainelProgramacao::Modo::ComTag);
    painel.armarAposPedidos = 2;
    // Bit 0 of this byte is the armed flag: still clear in the first answer, set from the second
    // request on.
    EXPECT_EQ(byteEm(painel.recebe(quadro("\x36\x01")).escritas.value(0), 10) & 1, 0);
    EXPECT_EQ(byteEm(painel.recebe(quadro("\x36\x01")).escritas.value(0), 10) & 1, 1);
}

TEST(SimPainelProgramacaoTest, FalhasProgramadas) {
    SimPainelProgramacao painel(SimPainelProgramacao::Modo::ComTag);
    // Failures queue up and each request uses one, in this order; the busy answer is programmed
    // twice and so takes two requests.
    painel.programaFalha(FalhaPainel::Ocupado, 2);
    painel.programaFalha(FalhaPainel::Recusa);
    painel.programaFalha(FalhaPainel::Silencio);
    painel.programaFalha(FalhaPainel::CheckErrado);
    painel.programaFalha(FalhaPainel::Partida);
    painel.programaFalha(FalhaPainel::Juntada);
    painel.programaFalha(FalhaPainel::Queda);
    const QByteArray q = quadro("\x92");
    // The undisturbed answer, for comparison with the split, delayed and joined ones.
    const QByteArray ok = painel.resposta(0x92, QByteArray(1, '\0'));
    EXPECT_EQ(painel.recebe(q).escritas, QList<QByteArray>{QByteArray("KRV\xaa\xaa")});
    EXPECT_EQ(painel.recebe(q).escritas.value(0), QByteArray("KRV\xaa\xaa"));
    EXPECT_EQ(painel.recebe(q).escritas.value(0), QByteArray("KRV\x99\x99"));
    EXPECT_TRUE(painel.recebe(q).escritas.isEmpty());
    EXPECT_NE(xorDe(painel.recebe(q).escritas.value(0).mid(3)), 0);
    EXPECT_EQ(painel.recebe(q).escritas, (QList<QByteArray>{ok.left(3), ok.mid(3)}));
    // This answer is held back, and it outlasts the dropped connection that follows.
    EXPECT_TRUE(painel.recebe(q).escritas.isEmpty());
    const auto queda = painel.recebe(q);
    EXPECT_TRUE(queda.derrubar);
    EXPECT_TRUE(queda.escritas.isEmpty());
    EXPECT_EQ(painel.recebe(q).escritas, QList<QByteArray>{ok + ok});  // the held answer comes with the next
    EXPECT_TRUE(painel.recebe(q.left(7) + '\x01').escritas.isEmpty());  // a bad frame is not answered
}

TEST(SimPainelProgramacaoTest, DataHoraESenhaDoInstalador) {
    SimPainelProgramacao painel(SimPainelProgramacao::Modo::Direto);
    // Two decimal digits per byte, from seconds up to the year: 05 04 03 is 03:04:05 and 17 12 26
    // is 17 December 2026.
    painel.recebe(quadro(QByteArray("\xca\xdb\x05\x04\x03\x17\x12\x26", 8), 27));
    EXPECT_EQ(painel.dataHoraGravada, QDateTime(QDate(2026, 12, 17), QTime(3, 4, 5)));

    painel.senhaInstalador = "1234";
    QByteArray certa = QByteArray("\x74\x12\x34\xff\x04", 5) + QByteArray(42, '\0') + "F" + QByteArray(2, '\0');
    EXPECT_EQ(byteEm(painel.recebe(quadro(certa, 51)).escritas.value(0), 0), 0x74);
    // The password travels as two digits per byte, so this turns 1234 into 1134 and leaves the
    // rest of the request alone.
    certa[1] = 0x11;
    const QByteArray recusa = painel.recebe(quadro(certa, 51)).escritas.value(0);
    EXPECT_EQ(recusa.size(), 37);
    EXPECT_EQ(byteEm(recusa, 0), 0xEE);
}

}  // namespace
