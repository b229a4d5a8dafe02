/*
 * Checks the factory templates, the choice of a template from product and version key, and the
 * places of zone names. Templates are compared through the same readers that serve programming
 * images, so a wrong byte shows up as a wrong password, code or name. Places are tags, block * 256
 * + offset, while direct indexing uses block * 24 + offset.
 */
#include <gtest/gtest.h>

#include "link/CodificacaoImagem.h"
#include "link/ModelosFabrica.h"
#include "link/NomesZonas.h"
#include "link/TEstadoProgramacao.h"

using namespace enlace;
using M = TModeloFabrica;

TEST(ModelosFabrica, TemplatesHoldTheirLengthVersionAndNamedBytes) {
    struct Caso {
        M modelo;
        int blocos;
        quint8 versao;
    };
    const Caso casos[] = {
        {M::Painel70V11, 64, 0x11}, {M::Painel70V12, 64, 0x1A}, {M::Painel70V20, 64, 0x29}, {M::Zentra8V10, 64, 0x19},
        {M::Zentra8V20, 70, 0x20},  {M::Painel70V30, 70, 0x30}, {M::Receptora, 64, 0x19},   {M::T520Eth, 64, 0x19},
    };
    for (const Caso& c : casos) {
        const QByteArray texto = TextoModeloFabrica(c.modelo);
        // The length is asserted before the version byte at 63 * 24 + 14 = 1526 is read; 64 blocks
        // make 1536 bytes and 70 make 1680.
        ASSERT_EQ(texto.size(), c.blocos * 24) << int(c.modelo);
        EXPECT_EQ(quint8(texto[63 * 24 + 14]), c.versao) << int(c.modelo);
    }

    TImagem v11{};
    v11.fill(0);
    CopiaTexto(TextoModeloFabrica(M::Painel70V11), v11, 64);
    EXPECT_EQ(LeSenha(v11, 8, 0), "7469");
    EXPECT_EQ(LeSenha(v11, 20, 9), "9375");
    EXPECT_EQ(LeSenha(v11, 8, 3), "");
    EXPECT_EQ(LeCodigo(v11, 50, 0), "0001");
    EXPECT_EQ(LeCodigo(v11, 50, 3), "0002");
    EXPECT_EQ(LeCodigo(v11, 50, 9), "9929");
    EXPECT_EQ(LeAtributo(v11, 1, 0), 0x000101u);  // zone 9 in the 1.x templates
    EXPECT_EQ(LeAtributo(v11, 1, 6), 0x100101u);
    EXPECT_EQ(v11[51 * 24 + 5], 8);
    EXPECT_EQ(LeHexa(v11, 51 * 256 + 9), "");
    EXPECT_EQ(v11[52 * 24 + 23], 0);
    EXPECT_EQ(LeTexto(v11, LugarNomeZona(20, 0x11, 4)->tag, 9), "ZONA 20");
    for (int bloco : {4, 7, 9, 19, 38, 40, 44, 48, 53, 55})
        for (int o = 0; o < 24; ++o) ASSERT_EQ(v11[bloco * 24 + o], 0xFF) << bloco;

    // The 1.2 template differs from 1.1 only in its version byte.
    QByteArray v12 = TextoModeloFabrica(M::Painel70V12);
    // Giving both templates the same version byte lets one comparison cover all the others.
    v12[63 * 24 + 14] = 0x11;
    EXPECT_EQ(v12, TextoModeloFabrica(M::Painel70V11));
}

TEST(ModelosFabrica, TemplateOfEachFactoryRow) {
    EXPECT_EQ(ModeloDaChave(4, "1.1"), M::Painel70V11);
    EXPECT_EQ(ModeloDaChave(6, "1.2 a 1.9"), M::Painel70V12);
    EXPECT_EQ(ModeloDaChave(5, "2.0 a 2.9"), M::Painel70V20);
    EXPECT_EQ(ModeloDaChave(43, "2.0 a 2.9"), M::Zentra8V20);
    EXPECT_EQ(ModeloDaChave(30, "1.0 a 1.9"), M::Zentra8V10);
    EXPECT_EQ(ModeloDaChave(5, "3.0 a 3.9"), M::Painel70V30);
    // Products 7 and 8 ignore the key, while the others need an exact one: 1.0 a 1.9 suits product
    // 30 but not 4.
    EXPECT_EQ(ModeloDaChave(7, "qualquer"), M::Receptora);
    EXPECT_EQ(ModeloDaChave(8, ""), M::T520Eth);
    EXPECT_EQ(ModeloDaChave(4, "1.0 a 1.9"), std::nullopt);
    EXPECT_EQ(ModeloDaChave(161, "1.1"), std::nullopt);
    ASSERT_EQ(ProgPadraoFabrica().size(), 12u);
    for (const TProgPadraoFabrica& f : ProgPadraoFabrica())
        EXPECT_TRUE(ModeloDaChave(f.produto, f.chave)) << f.nome.toStdString();
}

TEST(NomesZonas, PlacesOfTheNewerLayout) {
    // Names take 9 bytes and may cross blocks: zone 2 starts at offset 21 and ends in block 3.
    // Zones from 5 on restart at block 56, so zone 20 is 15 * 9 = 135 = 5 * 24 + 15 bytes on, at
    // block 61, offset 15.
    EXPECT_EQ(LugarNomeZona(1, 0x11, 4)->tag, 2 * 256 + 12);
    EXPECT_EQ(LugarNomeZona(2, 0x11, 4)->tag, 2 * 256 + 21);
    EXPECT_EQ(LugarNomeZona(4, 0x00, 5)->tag, 3 * 256 + 15);
    EXPECT_EQ(LugarNomeZona(5, 0x11, 4)->tag, 56 * 256);
    EXPECT_EQ(LugarNomeZona(6, 0x11, 4)->tag, 56 * 256 + 9);
    EXPECT_EQ(LugarNomeZona(8, 0x11, 4)->tag, 57 * 256 + 3);
    EXPECT_EQ(LugarNomeZona(20, 0x11, 4)->tag, 61 * 256 + 15);
    EXPECT_EQ(LugarNomeZona(1, 0x10, 4), std::nullopt);
    EXPECT_EQ(LugarNomeZona(21, 0x11, 4), std::nullopt);
    EXPECT_EQ(LugarMensagemLcd(2)->tag, 41 * 256 + 18);
    EXPECT_EQ(LugarMensagemLcd(3), std::nullopt);
}
