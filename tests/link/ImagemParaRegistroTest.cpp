/*
 * Checks how ImagemParaRegistro turns a programming image of 24-byte blocks into named columns.
 * Each test fills an image, passes it with a recording fake of the windows, and compares the
 * returned painel and usuarios maps. The same call also sets VersaoParametro in the state and
 * reports to the windows, so those effects are checked too. Product and version decide which
 * columns exist and where they are read.
 */
#include <gtest/gtest.h>

#include "JanelasFalsas.h"
#include "link/CodificacaoImagem.h"
#include "link/ImagemParaRegistro.h"
#include "link/ModelosFabrica.h"

using namespace enlace;

namespace {

// Block 8 with offset 3 starts at byte 8 * 24 + 3 = 195; a run longer than the rest of its block
// goes on into the next.
void poe(TImagem& imagem, int bloco, int offset, std::initializer_list<int> bytes) {
    int p = bloco * 24 + offset;
    for (int b : bytes) imagem[p++] = static_cast<quint8>(b);
}

// The factory programming 2.0 of the 70-block panels with a few fields set.
TEstadoProgramacao fixture(int produto) {
    TEstadoProgramacao estado;
    estado.Produto = produto;
    estado.MatrizPC.fill(0xEE);
    CopiaTexto(TextoModeloFabrica(TModeloFabrica::Painel70V20), estado.MatrizPC, 64);
    // The first two bytes of a password are swapped: 56 34 12 reads as 34 56 12. Password n starts
    // 3 * (n - 1) bytes after block 8, so number 99 is 294 = 12 * 24 + 6 bytes on, at block 20,
    // offset 6.
    poe(estado.MatrizPC, 8, 3, {0x56, 0x34, 0x12});                                     // password 2: 345612
    poe(estado.MatrizPC, 20, 6, {0x22, 0x11, 0xFF});                                    // password 99: 1122
    EscreveTexto(estado.MatrizPC, 38 * 256, QString::fromLatin1("10.0\0.1.7", 9), 36);  // 0x00 inside
    EscreveTexto(estado.MatrizPC, 4 * 256, "zap.vivo.com.br", 48);
    // Phone digits lie in swapped byte pairs with F as filler: 34 12, FF FF, 56 FF gives 123456.
    poe(estado.MatrizPC, 48, 0, {0x34, 0x12, 0xFF, 0xFF, 0x56, 0xFF});
    poe(estado.MatrizPC, 51, 9, {0x33, 0x20});
    poe(estado.MatrizPC, 37, 0, {0x30, 0x18});  // PGM 1 on at 18:30
    poe(estado.MatrizPC, 37, 3, {0xFF, 0xFF});  // PGM 2: no hour
    poe(estado.MatrizPC, 49, 15, {3});          // duress digit 3
    poe(estado.MatrizPC, 49, 0, {0x12, 0x34});
    return estado;
}

}  // namespace

TEST(ImagemParaRegistro, ColumnsOfProduct5) {
    TEstadoProgramacao estado = fixture(5);
    TJanelasFalsas janelas;
    const TColunasRegistro r = ImagemParaRegistro(estado, janelas);
    EXPECT_EQ(estado.VersaoParametro, 0x29);

    const QVariantMap esperado = {
        {"ID_GRUPO", 3},
        {"PRODUTO", 5},
        {"CAD_CODIGO_PC", "9929"},
        {"CAD_CODIGO_PAINEL", "9929"},
        {"CAD_NUM_DIG_COACAO", "3"},
        {"COM_CONTA_PARTICAO_A", "0001"},
        {"COM_CONTA_PARTICAO_B", "0002"},
        {"COM_NUMERO_RING", 8},
        {"TEMP_ENTRADA_A", 0x3C},
        {"TEMP_DISPARO_B", 5},
        {"TEMP_ACIONA_PGM4", 0xCA},
        {"TEMP_AUTO_TESTE", 0x18},
        {"ZONA_ATRIB_Z01", 0x100101},
        {"ZONA_ATRIB_Z19", 0x000101},
        {"ZONA01_NOME", "ZONA 01"},
        {"ZONA20_NOME", "ZONA 20"},
        {"OPCOES_GERAIS_V2_0", 0x3412},
        {"HORA_ACIONA_PGM1", QTime(18, 30)},
        {"HORA_AUTO_TESTE", QTime(0, 0)},
        {"COM_PORTA_IP1", "2033"},
        {"COM_PIN1", ""},
        {"VERSAO_DO_PRODUTO", "2.9"},
        {"COM_IP_DESTINO1", "10.0"},
        {"COM_APN1", "zap.vivo.com.br"},
        {"COM_TELEFONE1_P_REPORT", "123456"},
        {"USU_SENHA_MESTRE", "7469"},
        {"USU_SENHA_INSTALADOR", "9375"},
        {"HORA_NAO_MOVIM_AUTOARME_INICIO", QTime(0, 0)},
        {"LIXEIRA", "F"},
    };
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        EXPECT_EQ(r.painel.value(it.key()), it.value()) << it.key().toStdString();
    // A missing key would read as null too, so contains() is what proves that the column exists
    // with a null hour.
    EXPECT_TRUE(r.painel.contains("HORA_ACIONA_PGM2"));
    EXPECT_TRUE(r.painel.value("HORA_ACIONA_PGM2").isNull());
    EXPECT_FALSE(r.painel.contains("ZONA_ATRIB_Z21"));
    EXPECT_FALSE(r.painel.contains("OPCOES_GERAIS"));
    // 0x3100 is block 49, offset 0, where the bytes 12 34 give 0x3412, low byte first.
    EXPECT_EQ(janelas.tagOpcoesGerais, 0x3100);
    EXPECT_TRUE(janelas.chamadas.contains("AjustaNomesZonas"));

    EXPECT_EQ(r.usuarios.value("SENHA01"), "345612");
    EXPECT_EQ(r.usuarios.value("SENHA98"), "1122");
    EXPECT_EQ(r.usuarios.value("SENHA50"), "");
    EXPECT_EQ(r.usuarios.size(), 98 + 98);
}

// The fixture still holds 18:30 for PGM 1, so the missing hour columns come from the product
// number and not from empty bytes.
TEST(ImagemParaRegistro, Product30HasTwelveZonesAndNoPgmHours) {
    TEstadoProgramacao estado = fixture(30);
    TJanelasFalsas janelas;
    const TColunasRegistro r = ImagemParaRegistro(estado, janelas);
    EXPECT_TRUE(r.painel.contains("ZONA_ATRIB_Z12"));
    EXPECT_FALSE(r.painel.contains("ZONA_ATRIB_Z13"));
    EXPECT_TRUE(r.painel.contains("ZONA12_NOME"));
    EXPECT_FALSE(r.painel.contains("ZONA13_NOME"));
    EXPECT_FALSE(r.painel.contains("HORA_ACIONA_PGM1"));
    EXPECT_FALSE(r.painel.contains("OPCOES_ATRIB_PGM1"));
    EXPECT_TRUE(r.painel.contains("HORA_RONDA_INICIO"));
}

// Version 0x10 keeps the IP text in block 56 instead of 38, and has no zone names; the newer
// layout uses block 56 for the name of zone 5. Its options are at block 49, offset 2, hence tag
// 0x3102.
TEST(ImagemParaRegistro, OldLayoutReadsItsOwnPlaces) {
    TEstadoProgramacao estado;
    estado.Produto = 4;
    estado.MatrizPC.fill(0xFF);
    estado.MatrizPC[63 * 24 + 14] = 0xFF;  // counts as 0x10: the old layout
    poe(estado.MatrizPC, 49, 15, {0x0F});
    poe(estado.MatrizPC, 5, 18, {7});
    EscreveTexto(estado.MatrizPC, 56 * 256, "192.168.0.1", 48);
    TJanelasFalsas janelas;
    janelas.editor147 = false;
    const TColunasRegistro r = ImagemParaRegistro(estado, janelas);
    EXPECT_EQ(estado.VersaoParametro, 0x10);
    EXPECT_EQ(r.painel.value("CAD_NUM_DIG_COACAO"), "F");
    EXPECT_EQ(r.painel.value("COM_IP_DESTINO1"), "192.168.0.1");
    EXPECT_EQ(r.painel.value("OPCOES_ATRIB_PGM1"), 7);
    EXPECT_EQ(r.painel.value("OPCOES_GERAIS"), 0xFF);
    EXPECT_FALSE(r.painel.contains("ZONA01_NOME"));
    EXPECT_FALSE(r.painel.contains("VERSAO_DO_PRODUTO"));
    EXPECT_EQ(janelas.tagOpcoesGerais, 0x3102);
}
