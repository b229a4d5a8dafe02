/*
 * Checks the conversions of versions, BCD, phone digits and hex, and the rules that
 * TEstadoProgramacao derives from product and version. The conversion tests compare tables of
 * inputs and results, including bad input. The state tests change one object step by step, so each
 * expectation depends on the assignments before it.
 */
#include <gtest/gtest.h>

#include "link/Conversoes.h"
#include "link/TEstadoProgramacao.h"

using namespace enlace;

TEST(Conversoes, VersionTextBothWays) {
    struct Caso {
        quint8 versao;
        int produto;
        QString texto;
    };
    // The low nibble is written in decimal, so 0x1A gives 1.10. Version 0x00 has a text of its own
    // for some products: 5.0 for 161 and 163, and 4.0 for 160.
    const Caso casos[] = {
        {0x1A, 4, "1.10"}, {0x00, 161, "5.0"}, {0x00, 163, "5.0"}, {0x00, 160, "4.0"},
        {0x00, 4, "0.0"},  {0x29, 5, "2.9"},   {0x35, 161, "3.5"},
    };
    for (const Caso& c : casos) EXPECT_EQ(VersaoParaTexto(c.versao, c.produto), c.texto) << c.texto.toStdString();

    struct Volta {
        QString texto;
        quint8 versao;
    };
    // Text that does not fit the two nibbles gives 0: a part above 15, a letter beyond F, or a
    // missing dot. A caller cannot tell this from a version 0.
    const Volta voltas[] = {
        {"1.10", 0x1A}, {"2.9", 0x29}, {"12.34", 0}, {"", 0},       {"1", 0},
        {"A.B", 0xAB},  {"2.G", 0},    {"F.99", 0},  {"1.1", 0x11},
    };
    for (const Volta& v : voltas) EXPECT_EQ(TextoParaVersao(v.texto), v.versao) << v.texto.toStdString();
}

TEST(Conversoes, CompatibleVersionsPerProduct) {
    struct Caso {
        quint8 versao;
        int produto;
        bool compativel;
    };
    // Pairs of rows sit on both sides of a limit, such as 0x39 and 0x3A for product 5. The value
    // 0xFF passes for product 4 but not for 5, and the unlisted product 99 passes with version 0
    // but not with 1.
    const Caso casos[] = {
        {0xFF, 4, true},    {0x1A, 4, true},   {0x1B, 4, false},   {0x39, 5, true},  {0x3A, 5, false},
        {0xFF, 5, false},   {0x1E, 30, true},  {0x1F, 30, false},  {0x2E, 43, true}, {0x4F, 160, true},
        {0x50, 160, false}, {0x59, 162, true}, {0x5A, 163, false}, {0x19, 7, true},  {0x00, 99, true},
        {0x01, 99, false},  {0x01, 0, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(VersaoCompativel(c.versao, c.produto), c.compativel) << int(c.versao) << " " << c.produto;
}

TEST(Conversoes, BytesPhonesAndHex) {
    EXPECT_EQ(IntParaBCD(0), 0x00);
    EXPECT_EQ(IntParaBCD(59), 0x59);
    EXPECT_EQ(IntParaBCD(99), 0x99);
    EXPECT_EQ(BCDParaInt(0x59), 59);
    EXPECT_EQ(BCDParaInt(0x26), 26);
    EXPECT_TRUE(EhBCD(0x99));
    EXPECT_FALSE(EhBCD(0xFF));
    // The low nibble A is above 9, so the byte is not BCD.
    EXPECT_FALSE(EhBCD(0x1A));

    // B, C and D stand for '*', '#' and ','. The nibbles A, E and F become the character 0xFF,
    // which stays in the text.
    EXPECT_EQ(ByteParaFone(0xBC), "*#");
    EXPECT_EQ(ByteParaFone(0x9F), QString("9") + QChar(0xFF));
    EXPECT_EQ(ByteParaFone(0x0D), "0,");
    EXPECT_EQ(ByteParaFone(0xAE), QString(QChar(0xFF)) + QChar(0xFF));

    // The first character alone is converted; the x is ignored.
    EXPECT_EQ(ByteParaHex(QString(QChar(0xE9)) + "x"), "E9");
    EXPECT_EQ(ByteParaHex(""), "");
    EXPECT_EQ(HexParaInteiro("ff"), 255u);
    EXPECT_EQ(HexParaInteiro("FFFFFFFF"), 0xFFFFFFFFu);
    // Bad hex gives 0, and a leading space is already bad; the result alone does not separate this
    // from a real zero.
    EXPECT_EQ(HexParaInteiro("1G"), 0u);
    EXPECT_EQ(HexParaInteiro(""), 0u);
    EXPECT_EQ(HexParaInteiro(" 1"), 0u);
    EXPECT_EQ(Potencia(16, 3), 4096);
    EXPECT_EQ(Potencia(2, 0), 1);
    EXPECT_EQ(ProdutoPadrao(0), 4);
    EXPECT_EQ(ProdutoPadrao(161), 161);
}

TEST(EstadoProgramacao, FixedBlocksAndTransferMarks) {
    TEstadoProgramacao estado;
    // Starts with each block marked, to show that MarcaBlocosFixos also clears the marks outside
    // its five blocks.
    estado.BlocosRecebidos.fill(1);
    estado.MarcaBlocosFixos();
    for (int b = 0; b < kBlocos; ++b) {
        const bool fixo = b == 4 || b == 38 || b == 39 || b == 40 || b == 61;
        EXPECT_EQ(estado.BlocosRecebidos[b], fixo ? 1 : 0) << b;
    }
    estado.BlocosTransferir.fill(1);
    estado.LimpaBlocosTransferir();
    EXPECT_EQ(std::count(estado.BlocosTransferir.begin(), estado.BlocosTransferir.end(), 0), kBlocos);
}

TEST(EstadoProgramacao, VersionRulesReadTheirReference) {
    TEstadoProgramacao estado;
    // Block 63, offset 14 of the screen image holds the version that is compared when the second
    // argument is false; true selects VersaoParametro. The comparison is strict, so 0x20 is not
    // less than 0x20.
    estado.MatrizTela[63 * 24 + 14] = 0x20;
    estado.VersaoParametro = 0x10;
    EXPECT_TRUE(estado.VersaoMenorQue(0x21, false));
    EXPECT_FALSE(estado.VersaoMenorQue(0x20, false));
    EXPECT_TRUE(estado.VersaoMenorQue(0x11, true));

    estado.Produto = 5;
    estado.VersaoPainel = 0x20;
    EXPECT_TRUE(estado.UsaOpcoesV2(5));
    EXPECT_FALSE(estado.UsaOpcoesV2(4));
    EXPECT_FALSE(estado.UsaAcessoWeb());
    estado.VersaoPainel = 0x30;
    EXPECT_TRUE(estado.UsaAcessoWeb());

    estado.Produto = 4;
    EXPECT_FALSE(estado.UsaLayoutV11());
    estado.VersaoParametro = 0x11;
    EXPECT_TRUE(estado.UsaLayoutV11());
    estado.Produto = 161;
    EXPECT_FALSE(estado.UsaLayoutV11());
    // VersaoParametro is 0x11 here. That is enough for product 30, while product 5 waits for 0x20,
    // even though its VersaoPainel is already 0x30.
    estado.Produto = 30;
    EXPECT_TRUE(estado.UsaOpcoesV2Registro());
    estado.Produto = 5;
    EXPECT_FALSE(estado.UsaOpcoesV2Registro());
    estado.VersaoParametro = 0x20;
    EXPECT_TRUE(estado.UsaOpcoesV2Registro());
}

TEST(EstadoProgramacao, TextFormLengthByProduct) {
    TEstadoProgramacao estado;
    for (int i = 0; i < kTamanhoImagem; ++i) estado.MatrizPC[i] = static_cast<quint8>(i);
    struct Caso {
        int produto;
        int tamanho;
    };
    // 1680 is 70 blocks of 24 bytes and 3528 is 147 blocks. Products 2 and 0 have no text form and
    // give an empty text.
    for (Caso c : {Caso{4, 1680}, {43, 1680}, {160, 3528}, {163, 3528}, {7, 1680}, {8, 1680}, {2, 0}, {0, 0}}) {
        estado.Produto = c.produto;
        EXPECT_EQ(estado.MatrizParaTexto().size(), c.tamanho) << c.produto;
    }
    estado.Produto = 161;
    TImagem volta{};
    // The pattern runs through each byte value, zero included, so the round trip shows that none
    // of them is lost or ends the text early.
    CopiaTexto(estado.MatrizParaTexto(), volta, kBlocos);
    EXPECT_EQ(volta, estado.MatrizPC);
}
