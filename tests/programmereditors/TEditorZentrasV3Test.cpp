/*
 * Checks which blocks the Zentras V3 editor reads and writes, for products 161 and 162 and at
 * several versions, against a simulated panel holding a byte pattern. In the link tests one call
 * starts a transfer, e.roda() runs it, and e.blocos hands over the blocks moved since it was last
 * asked, so a list left untaken would mix into the next check. The last two tests use no link:
 * they load the editor from a bare TEstadoProgramacao and look at its bytes and at the state of
 * the fields.
 */
#include <gtest/gtest.h>

#include "EnlaceSimulado.h"
#include "link/Imagem.h"
#include "programmer/editors/TEditorZentrasV3.h"

using namespace programador;
using enlace::Posicao;

namespace {

constexpr quint8 kLe = 0x88;
constexpr quint8 kGrava = 0xCA;

// Both ends are included: Faixa(32, 42, 2) is 32, 34, 36, 38, 40, 42.
QList<int> Faixa(int de, int ate, int passo = 1) {
    QList<int> l;
    for (int b = de; b <= ate; b += passo) l << b;
    return l;
}

// The panel's image with a pattern, so that every block differs from a blank one.
void Padrao(sim::SimPainelProgramacao& painel, quint8 versao) {
    for (std::size_t i = 0; i < painel.imagem.size(); ++i) painel.imagem[i] = quint8(i * 7 + 3);
    // Set after the loop, whose pattern would leave 0xBD here: the position is 63 * 24 + 14 =
    // 1526, and 1526 * 7 + 3 = 10685 has 0xBD as its low byte.
    painel.imagem[Posicao(63, 14)] = versao;
}

// The blocks each page reads (every flagged block brings the next) and writes.
const QList<QList<int>> kLeituras = {
    {25, 30, 62},
    {64, 66, 68, 70, 80, 82, 84, 86, 88, 90},
    Faixa(32, 42, 2) + Faixa(48, 58, 2) +
        QList<int>{72, 92, 94, 96, 98, 128, 130, 132, 134, 136, 137, 139, 141, 143, 145},
    {18},
    {20, 22},
    {10, 14, 15, 17},
    {2, 4, 6, 8, 10, 12, 26, 46, 62, 76, 78, 100, 102},
    {23, 28, 44},
};
// A page need not write all it reads: page 0 reads 62 and does not send it, and page 5 reads 10
// with 11 and sends just 11. No block is in two of these lists; the write loop depends on that,
// since a block already sent and unchanged does not go again.
const QList<QList<int>> kEscritas = {
    {25, 30, 31},
    Faixa(64, 71) + Faixa(80, 91),
    Faixa(32, 43) + Faixa(48, 59) + QList<int>{72} + Faixa(92, 99) + Faixa(128, 145),
    {18, 19},
    {20, 21, 22},
    {11, 14, 15, 16, 17},
    Faixa(2, 10) + QList<int>{12, 13, 26, 46, 47, 76, 78, 100, 101, 102},
    {23, 24, 28, 29, 44, 45},
};

}  // namespace

TEST(TEditorZentrasV3, CadaPaginaLeEGravaSeusBlocosNosDoisProdutos) {
    for (int produto : {161, 162}) {
        SCOPED_TRACE(produto);
        EnlaceSimulado e(0x40, produto);
        Padrao(e.painel, 0x40);
        for (int p = 0; p < kLeituras.size(); ++p) {
            EXPECT_TRUE(e.editor.visitaPagina(p)) << p;
            e.roda();
            EXPECT_EQ(e.blocos(kLe), kLeituras[p]) << "page " << p;
        }
        EXPECT_FALSE(e.editor.visitaPagina(8)) << "the events page reads nothing";
        // Every block of the working image changed: a page writes its own.
        for (std::size_t i = 0; i < e.estado.MatrizPC.size(); ++i) e.estado.MatrizPC[i] ^= 0x5A;
        for (int p = 0; p < kEscritas.size(); ++p) {
            ASSERT_TRUE(e.editor.enviarPagina(p)) << p;
            e.roda();
            EXPECT_EQ(e.blocos(kGrava), kEscritas[p]) << "page " << p;
        }
        // Written in this link and unchanged since: nothing goes.
        ASSERT_TRUE(e.editor.enviarPagina(2));
        e.roda();
        // enviarPagina returns true even with nothing to send, so the empty list is the proof.
        EXPECT_TRUE(e.blocos(kGrava).isEmpty());
    }
}

TEST(TEditorZentrasV3, EnviarTudoDepoisDeCarregarSegueAVersaoDaImagem) {
    struct Caso {
        quint8 versao;
        QList<int> nuncaEnviados;
    };
    // These 37 blocks stay out of a full send at both versions; 11 and 47 are among them although
    // pages 5 and 6 send them in the test above. Version 0x34 leaves out 13 more: 40 to 43, 72 and
    // 92 to 99.
    const QList<int> sempre = QList<int>{0, 1, 11, 27, 47, 61, 63, 73, 74, 75, 77, 79} + Faixa(103, 127);
    for (const Caso& c : {Caso{0x34, sempre + Faixa(40, 43) + QList<int>{72} + Faixa(92, 99)}, Caso{0x35, sempre}}) {
        SCOPED_TRACE(c.versao);
        EnlaceSimulado e(c.versao, 161);
        Padrao(e.painel, c.versao);
        ASSERT_TRUE(e.editor.receberTudo());
        e.roda();
        e.blocos(kLe);
        EXPECT_TRUE(e.editor.botoes(0).enviarTudo);
        // A file loaded while linked: every block it may send goes, unchanged too.
        e.editor.blocosCarregados(0, enlace::kBlocos - 1);
        // The image was just read from the panel, so without the load marks unchanged blocks would
        // be held back, as the next test shows.
        e.editor.ImagemCarregada = true;
        ASSERT_TRUE(e.editor.enviarTudo());
        e.roda();
        QList<int> esperado;
        for (int b = 0; b < enlace::kBlocos; ++b)
            if (!c.nuncaEnviados.contains(b)) esperado << b;
        EXPECT_EQ(e.blocos(kGrava), esperado);
    }
}

TEST(TEditorZentrasV3, SemMudancaNadaVaiAteOBloco146NemAPalavraDeReporte) {
    EnlaceSimulado e(0x40, 162);
    Padrao(e.painel, 0x40);
    ASSERT_TRUE(e.editor.receberTudo());
    e.roda();
    // The first write carries what the display normalised.
    ASSERT_TRUE(e.editor.enviarTudo());
    e.roda();
    e.blocos(kGrava);
    ASSERT_TRUE(e.editor.enviarTudo());
    e.roda();
    EXPECT_TRUE(e.blocos(kGrava).isEmpty()) << "all 147 blocks compared";
    ASSERT_TRUE(e.editor.enviarReporte());
    e.roda();
    EXPECT_TRUE(e.blocos(kGrava).isEmpty());
    // One flipped bit is enough to send block 140, and that block alone.
    e.estado.MatrizPC[Posicao(140, 5)] ^= 1;
    ASSERT_TRUE(e.editor.enviarTudo());
    e.roda();
    EXPECT_EQ(e.blocos(kGrava), QList<int>{140});
}

TEST(TEditorZentrasV3, LeituraGuardaTelefoneESecretariaDaTela) {
    EnlaceSimulado e(0x40, 161);
    Padrao(e.painel, 0x40);
    // The panel's telephone and the answering machine as the record had them.
    const QList<std::pair<int, quint8>> proprios = {
        {Posicao(61, 10), 1}, {Posicao(61, 11), 42}, {Posicao(61, 12), 0x34}, {Posicao(61, 23), 0x99}};
    // The panel's pattern differs at all four places, for example 0x51 against 1 at offset 10, so
    // a read that overwrote them would show.
    for (auto [p, v] : proprios) e.estado.MatrizTela[p] = e.estado.MatrizPC[p] = v;
    ASSERT_TRUE(e.editor.receberTudo());
    e.roda();
    for (auto [p, v] : proprios) {
        EXPECT_EQ(e.estado.MatrizTela[p], v) << p;
        EXPECT_EQ(e.estado.MatrizPC[p], v) << p;
    }
    // Offset 9, right before the kept bytes, does come from the panel.
    EXPECT_EQ(e.estado.MatrizTela[Posicao(61, 9)], e.painel.imagem[Posicao(61, 9)]);
    EXPECT_EQ(e.modelo.motor().valor(TEditorZentrasV3::kTempoEngana).toInt(), 42);
    EXPECT_TRUE(static_cast<TEditorZentrasV3&>(e.modelo).tempoEnganaVisivel());
}

TEST(TEditorZentrasV3, SecretariaZeraSegundosECodigosSoComAlterar) {
    enlace::TEstadoProgramacao estado;
    estado.MatrizTela[Posicao(63, 14)] = 0x40;
    TEditorZentrasV3 editor(estado, 161);
    editor.carrega(campos::EMotivo::Padrao);
    // Set to 30 first, so that the 0 after ticking is a reset and not just the starting value.
    editor.motor().altera(TEditorZentrasV3::kTempoEngana, 30);
    editor.motor().altera(TEditorZentrasV3::kEnganaSecretaria, 1);
    EXPECT_EQ(estado.MatrizPC[Posicao(61, 10)], 1);
    EXPECT_EQ(estado.MatrizPC[Posicao(61, 11)], 0) << "ticking starts the seconds from 0";
    EXPECT_TRUE(editor.tempoEnganaVisivel());
    editor.motor().altera(TEditorZentrasV3::kEnganaSecretaria, 0);
    EXPECT_FALSE(editor.tempoEnganaVisivel());

    EXPECT_FALSE(editor.habilitado("edtCodPC"));
    EXPECT_FALSE(editor.habilitado("edtCodPainel"));
    editor.defineAlterarCodigos(true);
    EXPECT_TRUE(editor.habilitado("edtCodPC"));
    // Codes are packed two digits to a byte: 9929 becomes 0x99, 0x29.
    editor.motor().altera("edtCodPC", "9929");
    EXPECT_EQ(estado.MatrizPC[Posicao(25, 15)], 0x99);
    EXPECT_EQ(estado.MatrizPC[Posicao(25, 16)], 0x29);
}

// The version byte 0 stands for 0x50 on these products; each zone type
// disables its boxes (the 3.0 set).
TEST(TEditorZentrasV3, VersaoZeroEBoxesDosTiposDeZona) {
    enlace::TEstadoProgramacao estado;
    estado.MatrizTela[Posicao(63, 14)] = 0x00;
    TEditorZentrasV3 editor(estado, 161);
    editor.carrega(campos::EMotivo::Arquivo);
    EXPECT_EQ(editor.motor().vista("cmbAtributosZ01").itens.size(), 8u) << "no fence types from 0x50";
    EXPECT_TRUE(editor.motor().presente("cbbTecla1FuncaoControleRemoto00"));
    EXPECT_FALSE(editor.motor().presente("cbbHoraAutomatica"));

    // The box cases run at 0x40, so the same editor is loaded again after the version byte
    // changes.
    estado.MatrizTela[Posicao(63, 14)] = 0x40;
    editor.carrega(campos::EMotivo::Arquivo);
    struct Caso {
        int tipo;
        QList<int> desabilitados;
    };
    // The order adds a check: 0x14 must give back boxes 0, 1 and 5 that 0x17 disabled, and 0x10
    // must give back 4 and 14.
    for (const Caso& c : {Caso{0x17, {0, 1, 4, 5, 14}}, Caso{0x14, {4, 14}}, Caso{0x10, {}},
                          Caso{0x18, {0, 1, 4, 5, 6, 7, 8, 10, 14}}}) {
        SCOPED_TRACE(c.tipo);
        editor.motor().altera("cmbAtributosZ07", c.tipo);
        for (int bit : {0, 1, 4, 5, 6, 7, 8, 10, 14})
            EXPECT_EQ(editor.habilitado(TModeloEditor147::NomeDaCaixa("gboxZONA_Atrib_Z07", bit)),
                      !c.desabilitados.contains(bit))
                << bit;
    }
}
