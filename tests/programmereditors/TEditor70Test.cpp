/*
 * Checks the block layouts of a second family of editors, chosen by product number and version
 * byte, on a simulated link. A table lists for each page what it reads and what it writes, and the
 * tests run each layout through it. Further tests cover what is skipped once received, what is
 * written even when unchanged, and which bytes of a reply reach the edited image. Each simulated
 * link begins with nothing received, so a test builds a new one where earlier transfers would
 * change the result. roda() must finish a transfer before its blocks are taken.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Enlace70Simulado.h"
#include "link/Imagem.h"
#include "programmer/editors/MembroCadCliente.h"

using namespace programador;
using enlace::Posicao;

namespace {

constexpr quint8 kLe = 0x88;
constexpr quint8 kGrava = 0xCA;

// Both ends are included when they lie on the step: Faixa(8, 32, 2) gives 13 pair reads, which
// cover blocks 8 to 33.
QList<int> Faixa(int de, int ate, int passo = 1) {
    QList<int> l;
    for (int b = de; b <= ate; b += passo) l << b;
    return l;
}

// The blocks each page reads at its first visit and writes when nothing was
// received in the link yet (so no block counts as unchanged).
struct CasoLayout {
    const char* nome;
    int produto;
    // In the v1 and v2 rows the high digit is the major version and the low one the minor: 0x11 is
    // v1.1.
    quint8 versao;
    // Indexed by page, 0 to 9, as is the next list. An empty entry is a page that transfers
    // nothing. Reads hold the first block of each pair, writes every single block.
    QList<QList<int>> leituras;
    QList<QList<int>> escritas;
};

const QList<int> kEscritaUsuarios = Faixa(8, 33);

QList<CasoLayout> Casos() {
    const QList<QList<int>> leituras11 = {{49, 50, 62},
                                          {0, 2, 49, 56, 58, 60},
                                          Faixa(8, 32, 2),
                                          {34},
                                          {36},
                                          {43, 45, 47},
                                          {4, 6, 28, 30, 38, 40, 51, 53, 55, 62},
                                          {},
                                          {41, 49},
                                          {}};
    // Not simply the reads expanded into pairs: page 0 reads at 49, 50 and 62 but writes 50 alone,
    // and page 1 reads 49 without writing it.
    const QList<QList<int>> escritas11 = {{50},
                                          Faixa(0, 3) + Faixa(56, 61),
                                          kEscritaUsuarios,
                                          {34, 35},
                                          {36, 37},
                                          Faixa(43, 48),
                                          Faixa(4, 7) + Faixa(28, 30) + Faixa(38, 40) + Faixa(51, 55),
                                          {},
                                          {41, 42, 49},
                                          {}};
    // The web layout differs only on page 8, which gains blocks 64 to 69: three pair reads, six
    // writes.
    QList<QList<int>> leiturasWeb = leituras11, escritasWeb = escritas11;
    leiturasWeb[8] = {41, 49, 64, 66, 68};
    escritasWeb[8] = QList<int>{41, 42, 49} + Faixa(64, 69);
    return {
        {"4 v1.0",
         4,
         0x10,
         {{49, 50, 62},
          {0, 2, 49},
          Faixa(8, 32, 2),
          {34},
          {36},
          {42, 43, 45, 47},
          {6, 28, 30, 41, 51, 53, 55, 57, 59, 61},
          {5},
          {49},
          {}},
         {{50},
          {0, 1, 2},
          kEscritaUsuarios,
          {34, 35},
          {36, 37},
          Faixa(42, 48),
          QList<int>{6, 7} + Faixa(28, 30) + Faixa(51, 61),
          {5},
          {49},
          {}}},
        {"4 v1.1", 4, 0x11, leituras11, escritas11},
        {"5 web", 5, 0x30, leiturasWeb, escritasWeb},
        {"5 v2.0", 5, 0x20, leituras11, escritas11},
        {"30", 30, 0x11, leituras11, escritas11},
        {"43", 43, 0x20, leituras11, escritas11},
        {"6", 6, 0x11, leituras11, escritas11},
    };
}

// The table says which blocks travel, not in what order, so lists are sorted before they are
// compared. The parameter is a copy, and the caller's list keeps its order.
QList<int> Ordenados(QList<int> l) {
    std::sort(l.begin(), l.end());
    return l;
}

}  // namespace

TEST(TEditor70, CadaPaginaLeEGravaOsBlocosDoSeuLayout) {
    for (const CasoLayout& c : Casos()) {
        SCOPED_TRACE(c.nome);
        {
            // One link can serve all ten reads because true asks for blocks again even when they
            // were received: 49 is on several pages.
            Enlace70Simulado e(c.produto, c.versao);
            for (int p = 0; p < 10; ++p) {
                e.editor.receberPagina(p, true);
                e.roda();
                EXPECT_EQ(Ordenados(e.blocos(kLe)), c.leituras[p]) << "read of page " << p;
            }
        }
        for (int p = 0; p < 10; ++p) {
            // A link of its own: Usuários writes 28-33 too, which would make them known.
            Enlace70Simulado e(c.produto, c.versao);
            e.editor.enviarPagina(p);
            e.roda();
            EXPECT_EQ(Ordenados(e.blocos(kGrava)), c.escritas[p]) << "write of page " << p;
        }
    }
}

TEST(TEditor70, DepoisDeLidosSoOsBlocosDeSempreEOsMudadosSaoGravados) {
    // The third element lists, for pages 0 to 8, the blocks written even though they match the
    // panel: 50, 5 and 49 in the first layout, 50, 3 and 49 in the other. The casts give both
    // tuples the same type, which the braced list needs.
    for (const auto& [produto, versao, sempre] :
         {std::tuple{4, quint8(0x10), QList<QList<int>>{{50}, {}, {}, {}, {}, {}, {}, {5}, {49}}},
          std::tuple{5, quint8(0x30), QList<QList<int>>{{50}, {3}, {}, {}, {}, {}, {}, {}, {49}}}}) {
        SCOPED_TRACE(produto);
        Enlace70Simulado e(produto, versao);
        for (int p = 0; p < 9; ++p) {
            e.editor.receberPagina(p, true);
            e.roda();
        }
        // Clears the reads from the record, so the checks below start from nothing.
        e.blocos(kLe);
        for (int p = 0; p < 9; ++p) {
            e.editor.enviarPagina(p);
            e.roda();
            EXPECT_EQ(Ordenados(e.blocos(kGrava)), sempre[p]) << "page " << p;
        }
        // Block 35 came as the second half of the pair read at 34. Only the changed half is
        // written back.
        e.estado.MatrizPC[Posicao(35, 9)] ^= 0x01;
        e.editor.enviarPagina(3);
        e.roda();
        EXPECT_EQ(e.blocos(kGrava), QList<int>{35});
        EXPECT_EQ(e.painel.imagem[Posicao(35, 9)], e.estado.MatrizPC[Posicao(35, 9)]);
    }
}

TEST(TEditor70, PaginaLidaUmaVezPorEnlaceENadaSeJaRecebida) {
    Enlace70Simulado e(4, 0x11);
    EXPECT_TRUE(e.editor.visitaPagina(3));
    e.roda();
    EXPECT_EQ(e.blocos(kLe), QList<int>{34});
    EXPECT_FALSE(e.editor.visitaPagina(3));
    EXPECT_FALSE(e.editor.visitaPagina(9)) << "the events page reads nothing";
    e.desconecta();
    e.conecta();
    EXPECT_TRUE(e.editor.visitaPagina(3)) << "a new link reads it again";
    e.roda();
    e.blocos(kLe);

    ASSERT_TRUE(e.editor.receberTudo());
    e.roda();
    // 32 pair reads cover blocks 0 to 63. From here on a visit to any of these pages finds its
    // blocks received, including pages that were never visited in this link.
    EXPECT_EQ(e.blocos(kLe), Faixa(0, 62, 2));
    for (int p = 0; p < 9; ++p) EXPECT_FALSE(e.editor.visitaPagina(p)) << "every block received: page " << p;
    EXPECT_TRUE(e.blocos(kLe).isEmpty());
}

TEST(TEditor70, EnviarTudoSoComTudoRecebidoESemMetadeDaWeb) {
    Enlace70Simulado e(5, 0x30);
    EXPECT_FALSE(e.editor.botoes(0).enviarTudo);
    e.editor.receberPagina(8, true);  // Opções with the web page: 41-42, 49-50, 64-69
    e.roda();
    // The whole write needs the whole read; one page, even with its web blocks, does not enable
    // it.
    EXPECT_FALSE(e.editor.botoes(0).enviarTudo);
    ASSERT_TRUE(e.editor.receberTudo());
    EXPECT_FALSE(e.editor.receberPagina(0, true)) << "refused while the read runs";
    e.roda();
    e.blocos(kLe);
    EXPECT_TRUE(e.editor.botoes(0).enviarTudo);
    EXPECT_FALSE(e.editor.botoes(9).receberPagina);

    ASSERT_TRUE(e.editor.enviarTudo());
    e.roda();
    // Everything was just received unchanged and is written all the same, unlike in a page write.
    // Blocks 62 and 63 stay out.
    EXPECT_EQ(e.blocos(kGrava), Faixa(0, 61) + Faixa(64, 69));

    Enlace70Simulado v10(4, 0x10);
    v10.editor.receberTudo();
    v10.roda();
    v10.blocos(kLe);
    v10.editor.receberPagina(6, true);  // reads 41 among others
    v10.roda();
    ASSERT_TRUE(v10.editor.enviarTudo());
    v10.roda();
    QList<int> esperado = Faixa(0, 61);
    // In v1.0 block 41 holds the report word, as the report test below shows, and enviarReporte is
    // what writes it.
    esperado.removeOne(41);
    EXPECT_EQ(v10.blocos(kGrava), esperado) << "no earlier mark carried, 41 only in layout 1.1";
}

// Filling the edited image with 0x5A shows which bytes a read touches. Of the 48 bytes in blocks
// 62 and 63 just three may change: the report word at 62/0 and 62/1, and the version at 63/14,
// here 0x11 as given to the constructor.
TEST(TEditor70, LeituraDo62CopiaSoAPalavraDeReporteEAVersao) {
    Enlace70Simulado e(4, 0x11);
    e.estado.MatrizPC.fill(0x5A);
    QSignalSpy exibir(&e.editor, &TEditor70::exibir);
    e.editor.receberPagina(0, true);
    e.roda();
    for (int i = 0; i < 24; ++i) {
        const bool copiado = i < 2;
        EXPECT_EQ(e.estado.MatrizPC[Posicao(62, i)], copiado ? e.painel.imagem[Posicao(62, i)] : 0x5A) << "62/" << i;
        EXPECT_EQ(e.estado.MatrizPC[Posicao(63, i)], i == 14 ? 0x11 : 0x5A) << "63/" << i;
    }
    EXPECT_EQ(e.estado.MatrizPC[Posicao(50, 3)], e.painel.imagem[Posicao(50, 3)]);
    // Each read first saves the edited image, so the values from before it are still there
    // afterwards.
    EXPECT_EQ(e.estado.MatrizSalva[Posicao(50, 3)], 0x5A) << "the saved copy is taken before the copy";
    ASSERT_EQ(exibir.count(), 1);
    EXPECT_EQ(exibir[0][0].toInt(), 0);
}

TEST(TEditor70, SenhasDeQuatroDigitosDeixamFFNoTerceiroByte) {
    Enlace70Simulado e(5, 0x20);
    // Has to be set before the page is received, because the third bytes are replaced as the data
    // comes in.
    e.estado.DigitosSenha = 4;
    e.editor.receberPagina(2, true);
    e.roda();
    for (int n = 0; n < 100; ++n) {
        // Each password takes three bytes, eight to a block, starting at block 8. Number 99 is at
        // block 8 + 12 = 20, offset 3 * 3 = 9.
        const int lugar = Posicao(8 + n / 8, (n % 8) * 3);
        EXPECT_EQ(e.estado.MatrizPC[lugar + 2], 0xFF) << "password " << n;
        EXPECT_EQ(e.estado.MatrizPC[lugar], e.painel.imagem[lugar]) << "password " << n;
    }
}

TEST(TEditor70, ReporteDataHoraEStatus) {
    // The report word moves with the version: block 41 in v1.0, block 62 in v1.1. Flipping one bit
    // in it must cause exactly one write, to that block.
    for (const auto& [versao, bloco, mudado] :
         {std::tuple{quint8(0x10), 41, Posicao(41, 0)}, std::tuple{quint8(0x11), 62, Posicao(62, 1)}}) {
        Enlace70Simulado e(4, versao);
        e.editor.receberTudo();
        e.roda();
        e.blocos(kLe);
        ASSERT_TRUE(e.editor.enviarReporte());
        e.roda();
        EXPECT_TRUE(e.blocos(kGrava).isEmpty()) << "unchanged";
        e.estado.MatrizPC[mudado] ^= 0x04;
        ASSERT_TRUE(e.editor.enviarReporte());
        e.roda();
        EXPECT_EQ(e.blocos(kGrava), QList<int>{bloco});
    }
    Enlace70Simulado e(4, 0x11);
    ASSERT_TRUE(e.editor.enviarDataHora());
    e.roda();
    EXPECT_TRUE(e.painel.dataHoraGravada.isValid());
    ASSERT_TRUE(e.editor.solicitaStatus());
    e.roda();
    // last() needs a list that isn't empty, so this check must stop the test first. Byte 1 of the
    // frame is the command, here the status request.
    ASSERT_FALSE(e.painel.quadrosRecebidos.isEmpty());
    EXPECT_EQ(quint8(e.painel.quadrosRecebidos.last()[1]), 0x36);
}

// Without a link a page visit is turned down just like the explicit commands. None of them waits
// for a later link.
TEST(TEditor70, SemEnlaceOsComandosNadaFazem) {
    Enlace70Simulado e(4, 0x11);
    e.desconecta();
    EXPECT_FALSE(e.editor.receberTudo());
    EXPECT_FALSE(e.editor.enviarTudo());
    EXPECT_FALSE(e.editor.enviarPagina(0));
    EXPECT_FALSE(e.editor.visitaPagina(0));
    EXPECT_FALSE(e.editor.botoes(0).receberTudo);
}

TEST(TEditor70, Produto6SoConectaPeloCabo) {
    const TMembro147& semLinha = MembroCadCliente(6);
    // Copied into vectors so that the menu can be compared as a whole, both length and content.
    EXPECT_EQ(std::vector(semLinha.menuConectar.begin(), semLinha.menuConectar.end()), std::vector{EConexao::Serial});
    // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(semLinha.legendaConectar, "Conectar via serial");
    for (int produto : {4, 5, 30, 43})
        EXPECT_EQ(MembroCadCliente(produto).menuConectar.size(), 3u) << "phone, callback and cable: " << produto;
}
