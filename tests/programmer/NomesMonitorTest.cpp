/*
 * Checks where the monitor's names come from and how they reach its labels. NomesMonitor takes
 * them from the open editor when one is passed, otherwise from the KRV_PAINEL row of the device,
 * and otherwise from built-in defaults. EstadoNomes then turns the lists into label texts for one
 * window. The editor here is a real field engine over a small image described by kCampos.
 */
#include <gtest/gtest.h>

#include <vector>

#include "campos/TMotorCampos.h"
#include "data/TAcessoBD.h"
#include "programmer/NomesMonitor.h"
#include "support/TestDatabase.h"

using namespace programador;
using testsupport::TestDatabase;

namespace {

// The database is declared before the access object that uses its connection, so it is built first
// and destroyed last.
class NomesMonitorTest : public ::testing::Test {
protected:
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};

    // Fills only four name columns, chosen to show that numbering is right: ZONA01 and ZONA32 are
    // the ends of the zone list, PGM4 is index 3 and PART2 is index 1.
    void painel(const QString& identificador) {
        acesso.ExecutaSQL(
            "insert into KRV_PAINEL (ID_PAINEL, COM_IMEI_MAC, ZONA01_NOME, ZONA32_NOME, PGM4_NOME, PART2_NOME) "
            "values (gen_id(GEN_KRV_PAI_ID, 1), ?, ?, ?, ?, ?)",
            {identificador, "Portao", "Garagem", "Luz", "Casa"});
    }
};

// An editor's name fields: zones, PGMs and partitions, 8 characters each.
constexpr int kLargura = 8;
// The image is 40 slots of 8 bytes: zones in slots 0 to 31, PGMs in 32 to 35 and partitions in 36
// to 39. PGM 4, for example, starts at 35 * 8 = 280.
constexpr campos::TCampo kCampos[] = {
    {.nome = "edtIdentificacao%02d",
     .posicao = 0,
     .codec = campos::ECodec::Texto,
     .largura = kLargura,
     .primeiro = 1,
     .ultimo = 32,
     .passo = kLargura},
    {.nome = "edtNomePGM%d",
     .posicao = 32 * kLargura,
     .codec = campos::ECodec::Texto,
     .largura = kLargura,
     .primeiro = 1,
     .ultimo = 4,
     .passo = kLargura},
    {.nome = "edtNomeParticao%d",
     .posicao = 36 * kLargura,
     .codec = campos::ECodec::Texto,
     .largura = kLargura,
     .primeiro = 1,
     .ultimo = 4,
     .passo = kLargura},
};

}  // namespace

TEST_F(NomesMonitorTest, FromTheOpenEditorsFields) {
    std::vector<quint8> trabalho(40 * kLargura, ' '), tela(40 * kLargura, ' ');
    // Copies without a length check, so the text must fit the 8 bytes of a slot. Shorter text
    // leaves the trailing spaces in place, which is why the results are trimmed before comparing.
    const auto escreve = [&](int item, const QByteArray& texto) {
        std::copy(texto.begin(), texto.end(), tela.begin() + item * kLargura);
    };
    // Slot 0 is zone 1, slot 35 is PGM 4 and slot 37 is partition 2.
    escreve(0, "Sala");
    escreve(35, "Bomba");
    escreve(37, "Loja");
    campos::TMotorCampos editor(kCampos, campos::TAreaImagem(trabalho.data(), int(trabalho.size())),
                                campos::TAreaImagem(tela.data(), int(tela.size())), 160);
    editor.exibe(campos::kTodasPaginas, campos::EMotivo::Leitura);
    painel("867530012345678");  // the editor wins over the row

    const TNomesMonitor nomes = NomesMonitor(&editor, acesso, "867530012345678");
    EXPECT_EQ(nomes.zonas.value(0).trimmed(), "Sala");
    EXPECT_EQ(nomes.pgms.value(3).trimmed(), "Bomba");
    EXPECT_EQ(nomes.particoes.value(1).trimmed(), "Loja");
}

// A null editor makes the lookup start at the row; an identifier with no row ends at the defaults.
TEST_F(NomesMonitorTest, FromTheDevicesRowElseTheDefaults) {
    painel("867530012345678");
    const TNomesMonitor linha = NomesMonitor(nullptr, acesso, "867530012345678");
    EXPECT_EQ(linha.zonas.value(0), "Portao");
    EXPECT_EQ(linha.zonas.value(31), "Garagem");
    EXPECT_EQ(linha.pgms.value(3), "Luz");
    EXPECT_EQ(linha.particoes.value(1), "Casa");

    // The identifier is a bound value: a quote finds no row and breaks nothing.
    const TNomesMonitor padrao = NomesMonitor(nullptr, acesso, "x' or '1'='1");
    // Default zone numbers are padded to two digits, while PGM numbers are not.
    EXPECT_EQ(padrao.zonas.value(0), "ZONA 01");
    EXPECT_EQ(padrao.zonas.value(31), "ZONA 32");
    EXPECT_EQ(padrao.pgms.value(0), "PGM 1");
    EXPECT_EQ(padrao.particoes, QStringList({"PART.A", "PART.B", "PART.C", "PART.D"}));
}

TEST(EstadoNomes, EachWindowSetsOnlyWhatItShows) {
    TNomesMonitor nomes;
    // All 32 zones get a name, so a label missing from the smaller window is due to the window and
    // not to a short list.
    for (int i = 1; i <= 32; ++i) nomes.zonas << "Z" + QString::number(i);
    nomes.pgms = {"P1", "P2", "P3", "P4"};
    nomes.particoes = {"A", "B", "C", "D"};
    const TEstadoJanela z32 = EstadoNomes(nomes, TJanelaMonitor::Zentra32);
    EXPECT_EQ(z32["lblZona32"].texto, "Z32");
    EXPECT_EQ(z32["lblPGM4"].texto, "P4");
    EXPECT_EQ(z32["lblStatusPart4"].texto, "D");
    EXPECT_FALSE(z32.contains("lblStatusPart9"));  // the fence keeps its caption
    const TEstadoJanela z8 = EstadoNomes(nomes, TJanelaMonitor::Zentra8v3);
    EXPECT_EQ(z8["lblZona12"].texto, "Z12");
    EXPECT_FALSE(z8.contains("lblZona13"));
    EXPECT_FALSE(z8.contains("lblPGM1"));
    EXPECT_FALSE(z8.contains("lblStatusPart3"));
}
