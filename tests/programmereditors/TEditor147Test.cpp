/*
 * Checks which blocks an editor reads and writes for each page, and which bytes of a reply reach
 * the edited image, using a simulated link and panel. A test starts a transfer, lets roda() carry
 * it through, then takes the block numbers seen since the last check. Two images matter: MatrizPC
 * holds the edited data and MatrizPainel the copy of the device's. Marks kept per link decide what
 * is skipped, so a disconnect makes pages readable again and blocks unknown. Interrupted transfers
 * and the text that reports them are covered at the end.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "EnlaceSimulado.h"
#include "LeiturasZentra32.h"
#include "link/Imagem.h"
#include "programmer/editors/LayoutZentra32.h"

using namespace programador;
using enlace::Posicao;

namespace {

// Command bytes by which the recorded frames are filtered. A read names the first block of a pair,
// so 62 also brings 63; a write carries a single block.
constexpr quint8 kLe = 0x88;
constexpr quint8 kGrava = 0xCA;

// Both ends are included when they lie on the step: Pares(2, 38) gives 2, 4, ... 38, which is 19
// reads covering blocks 2 to 39.
QList<int> Pares(int de, int ate) {
    QList<int> l;
    for (int b = de; b <= ate; b += 2) l << b;
    return l;
}

// Fills the panel's image with a pattern, so that every block differs.
void Padrao(sim::SimPainelProgramacao& painel) {
    // The cast keeps the low eight bits: i = 36 gives 255, while i = 37 gives 262 and is stored as
    // 6.
    for (std::size_t i = 0; i < painel.imagem.size(); ++i) painel.imagem[i] = quint8(i * 7 + 3);
    // The version byte, which must be set after the fill or the pattern would overwrite it.
    painel.imagem[Posicao(63, 14)] = 0x35;
}

}  // namespace

TEST(TEditor147, CadaPaginaLeSeusBlocosUmaVezPorEnlace) {
    EnlaceSimulado e;
    const QList<QList<int>>& leituras = kLeiturasZentra32;
    for (int p = 0; p < leituras.size(); ++p) {
        // Page 6 shares block 62 with page 0: with page 0 read it is received.
        EXPECT_EQ(e.editor.visitaPagina(p), true) << p;
        // The transfer has to finish before the next page is visited, since a request is refused
        // while another runs.
        e.roda();
        QList<int> esperado = leituras[p];
        EXPECT_EQ(e.blocos(kLe), esperado) << "page " << p;
    }
    EXPECT_FALSE(e.editor.visitaPagina(9)) << "the events page reads nothing";
    for (int p = 0; p < leituras.size(); ++p) EXPECT_FALSE(e.editor.visitaPagina(p)) << "revisit " << p;
    // Taking the list empties it, so this covers just the refused visits above: they returned
    // false and sent nothing either.
    EXPECT_TRUE(e.blocos(kLe).isEmpty());

    e.desconecta();
    e.conecta();
    EXPECT_TRUE(e.editor.visitaPagina(0));
    e.roda();
    EXPECT_EQ(e.blocos(kLe), (QList<int>{25, 30, 62})) << "a new link reads the page again";
}

// A visit skips a page whose blocks are all received, even if the page itself was never visited.
// The button's request, with true, reads it regardless.
TEST(TEditor147, PaginaJaRecebidaSoEhLidaPeloBotao) {
    EnlaceSimulado e;
    ASSERT_TRUE(e.editor.receberTudo());
    e.roda();
    e.blocos(kLe);
    EXPECT_FALSE(e.editor.visitaPagina(1)) << "every block of the page was received";
    EXPECT_TRUE(e.editor.receberPagina(1, true));
    e.roda();
    EXPECT_EQ(e.blocos(kLe).size(), 10);
}

TEST(TEditor147, ReceberTudoPedeOsParesForaDosNuncaEnviados) {
    EnlaceSimulado e;
    QSignalSpy exibir(&e.editor, &TEditor147::exibir);
    ASSERT_TRUE(e.editor.receberTudo());
    EXPECT_FALSE(e.editor.receberPagina(0, true)) << "refused while the read runs";
    e.roda();
    // The gaps are blocks that the whole read leaves out: 0-1, 40-43, 72-75, 92-99 and 104-127.
    // Since reads go in pairs, 38 ends at 39 and 102 at 103.
    const QList<int> esperado = Pares(2, 38) + Pares(44, 70) + Pares(76, 90) + QList<int>{100, 102} + Pares(128, 146);
    EXPECT_EQ(e.blocos(kLe), esperado);
    // One signal for the whole transfer, not one for each page or block.
    ASSERT_EQ(exibir.count(), 1);
    EXPECT_EQ(exibir[0][0].toInt(), TEditor147::kTodasPaginas);
}

// Reading one page is not enough to enable the whole write; the whole read is. Page 9 has no
// blocks to receive, so its receive button stays off.
TEST(TEditor147, EnviarTudoSoDepoisDeRecebidaALista) {
    EnlaceSimulado e;
    EXPECT_FALSE(e.editor.botoes(0).enviarTudo);
    e.editor.visitaPagina(0);
    e.roda();
    EXPECT_FALSE(e.editor.botoes(0).enviarTudo);
    e.editor.receberTudo();
    e.roda();
    EXPECT_TRUE(e.editor.botoes(0).enviarTudo);
    EXPECT_TRUE(e.editor.botoes(0).receberPagina);
    EXPECT_FALSE(e.editor.botoes(9).receberPagina);
}

TEST(TEditor147, PaginaOuPalavraDeReporteSemMudancaNaoGravaBloco) {
    EnlaceSimulado e;
    Padrao(e.painel);
    e.painel.imagem[Posicao(62, 0)] = 0x01;  // the word's high byte holds bit 8 alone
    e.editor.receberTudo();
    e.roda();
    e.blocos(kLe);

    // True means that the request was accepted, not that something was written: with all blocks
    // unchanged no write frame goes out.
    ASSERT_TRUE(e.editor.enviarPagina(3));
    e.roda();
    EXPECT_TRUE(e.blocos(kGrava).isEmpty());
    ASSERT_TRUE(e.editor.enviarReporte());
    e.roda();
    EXPECT_TRUE(e.blocos(kGrava).isEmpty());

    // XOR with 1 changes the byte whatever its value was. Page 3 holds blocks 18 and 19, and only
    // the one that differs may be written.
    e.estado.MatrizPC[Posicao(19, 3)] ^= 0x01;
    // The low byte of the report word; the high byte, at 62/0, was set above.
    e.estado.MatrizPC[Posicao(62, 1)] ^= 0x01;
    ASSERT_TRUE(e.editor.enviarPagina(3));
    e.roda();
    EXPECT_EQ(e.blocos(kGrava), QList<int>{19});
    ASSERT_TRUE(e.editor.enviarReporte());
    e.roda();
    EXPECT_EQ(e.blocos(kGrava), QList<int>{62});
    EXPECT_EQ(e.painel.imagem[Posicao(19, 3)], e.estado.MatrizPC[Posicao(19, 3)]);
}

TEST(TEditor147, BlocoNaoRecebidoNesteEnlaceEhGravadoMesmoIgual) {
    // The device copy outlives the link: equal bytes left from another panel
    // do not make a block unchanged.
    EnlaceSimulado e;
    e.estado.MatrizPainel = e.estado.MatrizPC;
    ASSERT_TRUE(e.editor.enviarPagina(3));
    e.roda();
    EXPECT_EQ(e.blocos(kGrava), (QList<int>{18, 19}));
    // The first write made both blocks known to this link, so now they are compared and skipped.
    ASSERT_TRUE(e.editor.enviarPagina(3));
    e.roda();
    EXPECT_TRUE(e.blocos(kGrava).isEmpty()) << "written in this link: known";
}

TEST(TEditor147, EnviarTudoDeixaForaOsExcluidosEOsNaoCarregados) {
    EnlaceSimulado e;
    Padrao(e.painel);
    e.editor.receberPagina(6, true);
    e.roda();
    e.blocos(kLe);
    // Set by hand in place of a whole read, which would also have loaded blocks 128-146 and hidden
    // the case tested below.
    e.editor.ImagemCarregada = true;  // every block it may send, unchanged too
    ASSERT_TRUE(e.editor.enviarTudo());
    e.roda();
    const QList<int> enviados = e.blocos(kGrava);
    // Some of these are the second half of a pair that is read, such as 11 with 10 or 47 with 46,
    // so being read does not make a block writable.
    for (int b : {0, 1, 11, 27, 40, 43, 47, 61, 63, 72, 77, 79, 92, 99, 103, 127})
        EXPECT_FALSE(enviados.contains(b)) << b;
    for (int b : {2, 10, 12, 26, 46, 100, 102}) EXPECT_TRUE(enviados.contains(b)) << b;
    for (int b = 128; b < 147; ++b) EXPECT_FALSE(enviados.contains(b)) << "not loaded: " << b;

    // Both ends of the range count: block 146 is sent afterwards.
    e.editor.blocosCarregados(128, 146);
    ASSERT_TRUE(e.editor.enviarTudo());
    e.roda();
    EXPECT_TRUE(e.blocos(kGrava).contains(146));
}

// The read of 62 brings 48 bytes, blocks 62 and 63, of which only 63/14 may reach the edited
// image. The other blocks of the page are copied whole, checked at the first byte of 25 and the
// last of 31.
TEST(TEditor147, LeituraDo62MudaSoOByteDeVersao) {
    EnlaceSimulado e;
    Padrao(e.painel);
    e.estado.MatrizPC.fill(0xEE);
    const auto antes = e.estado.MatrizPC;
    // The copy alone: the display then copies the identity fields as well.
    QObject::disconnect(&e.editor, &TEditor147::exibir, nullptr, nullptr);
    ASSERT_TRUE(e.editor.receberPagina(0, true));
    e.roda();
    for (int b : {62, 63})
        for (int o = 0; o < 24; ++o) {
            const int p = Posicao(b, o);
            if (p == Posicao(63, 14))
                EXPECT_EQ(e.estado.MatrizPC[p], 0x35);
            else
                EXPECT_EQ(e.estado.MatrizPC[p], antes[p]) << b << "/" << o;
        }
    EXPECT_EQ(e.estado.MatrizPC[Posicao(25, 0)], e.painel.imagem[Posicao(25, 0)]);
    EXPECT_EQ(e.estado.MatrizPC[Posicao(31, 23)], e.painel.imagem[Posicao(31, 23)]);
}

// Block 146 is the last of the image but is read as the first of a pair, so the second half of the
// reply has no place to go. The last byte of 146 must still arrive.
TEST(TEditor147, ReceberTudoNoBloco146NaoPassaDaImagem) {
    EnlaceSimulado e;
    Padrao(e.painel);
    e.editor.receberTudo();
    e.roda();
    EXPECT_EQ(e.estado.MatrizPC[Posicao(146, 23)], e.painel.imagem[Posicao(146, 23)]);
}

// Commands given without a link return false and the receive button is off.
TEST(TEditor147, SemEnlaceOsComandosNadaFazem) {
    EnlaceSimulado e;
    e.desconecta();
    EXPECT_FALSE(e.editor.enviarCanal(2));
    EXPECT_FALSE(e.editor.detectarCanal());
    EXPECT_FALSE(e.editor.receberTudo());
    EXPECT_FALSE(e.editor.baixarBuffer());
    EXPECT_FALSE(e.editor.botoes(0).receberTudo);
}

// A write the panel refuses ends with the pages that were not written named;
// their blocks keep their marks. A refused read names its page the same way.
TEST(TEditor147, TransferenciaRecusadaDizAsPaginas) {
    EnlaceSimulado e;
    ASSERT_TRUE(e.editor.receberTudo());
    e.roda();
    QList<TTransferenciaIncompleta> avisos;
    QObject::connect(&e.editor, &TEditor147::transferenciaIncompleta,
                     [&](const TTransferenciaIncompleta& t) { avisos << t; });
    // Makes the two images equal, so that 14 and 64 are the only blocks that differ. Block 64
    // belongs to page 1 and 14 to page 5, and the notice lists pages in ascending order.
    e.estado.MatrizPC = e.estado.MatrizPainel;
    e.estado.MatrizPC[Posicao(14, 3)] ^= 0xFF;
    e.estado.MatrizPC[Posicao(64, 3)] ^= 0xFF;
    // The fault hits the next frame only. That one refusal ends the whole write, which is why both
    // pages are reported.
    e.painel.programaFalha(sim::FalhaPainel::Recusa);
    ASSERT_TRUE(e.editor.enviarTudo());
    e.roda();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].escrita);
    EXPECT_EQ(avisos[0].desfecho, enlace::TDesfecho::Recusado);
    EXPECT_EQ(avisos[0].paginas, (QList<int>{1, 5}));
    EXPECT_TRUE(avisos[0].outrosBlocos) << "blocks 128-146 go with every whole write";
    EXPECT_TRUE(e.estado.BlocosTransferir[14] && e.estado.BlocosTransferir[64]) << "the marks stay";
    EXPECT_NE(e.painel.imagem[Posicao(64, 3)], e.estado.MatrizPC[Posicao(64, 3)]);

    e.painel.programaFalha(sim::FalhaPainel::Recusa);
    ASSERT_TRUE(e.editor.receberPagina(3, true));
    e.roda();
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_FALSE(avisos[1].escrita);
    EXPECT_EQ(avisos[1].paginas, QList<int>{3});
    // The fault was used up by the previous read, so this one succeeds and the count stays at 2.
    ASSERT_TRUE(e.editor.receberPagina(3, true));
    e.roda();
    EXPECT_EQ(avisos.size(), 2) << "a transfer that ends well says nothing";
}

// Page numbers become names from the layout, such as 1 for Zonas, and the flag adds the remaining
// blocks at the end. With no pages and no flag the second line is left out altogether.
TEST(TEditor147, TextoDaTransferenciaIncompleta) {
    using enlace::TDesfecho;
    const struct {
        bool escrita;
        TDesfecho desfecho;
        QList<int> paginas;
        bool outros;
        const char* texto;
    } casos[] = {
        {true,
         TDesfecho::Recusado,
         {1, 5},
         true,
         "A central recusou a gravação.\rNão gravado: Zonas, Telefones, demais blocos."},
        {true,
         TDesfecho::Ocupado,
         {8},
         false,
         "A central ficou ocupada e a gravação foi interrompida.\rNão gravado: Opções."},
        {false, TDesfecho::Recusado, {3}, false, "A central recusou a leitura.\rNão recebido: Tempos."},
        {false, TDesfecho::Ocupado, {}, false, "A central ficou ocupada e a leitura foi interrompida."},
    };
    for (const auto& c : casos) {
        const TTransferenciaIncompleta t{c.escrita, c.desfecho, c.paginas, c.outros};
        EXPECT_EQ(TextoTransferenciaIncompleta(t, LayoutZentra32().paginas), QString::fromUtf8(c.texto));
    }
    // Braces clear all marks, so block 64 is the only one pending and page 1 the only one to name.
    enlace::TMarcasBlocos pendentes{};
    pendentes[64] = 1;
    for (const TDesfecho d : {TDesfecho::Respondido, TDesfecho::EnviosEsgotados, TDesfecho::Parado})
        EXPECT_FALSE(TransferenciaIncompleta(MembroZentra32(), true, d, pendentes)) << "reported elsewhere, or not cut";
    EXPECT_EQ(TransferenciaIncompleta(MembroZentra32(), true, TDesfecho::Ocupado, pendentes)->paginas, QList<int>{1});
}
