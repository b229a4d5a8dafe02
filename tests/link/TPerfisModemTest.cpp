/*
 * Checks the stored modem profiles and the rewriting of their command strings. The first tests
 * call the free functions that edit or read a configuration text; the others use TPerfisModem on a
 * test database and look at the tables MODEMS and CONFIG with plain SQL. The rule running through
 * them is that at most one profile carries PADRAO = 'S', however often the default changes. Grava
 * returns an empty text on success and the reason otherwise.
 */
#include <gtest/gtest.h>

#include "data/TAcessoBD.h"
#include "link/TPerfisModem.h"
#include "support/TestDatabase.h"

using namespace enlace;
using testsupport::TestDatabase;

namespace {

class TPerfisModemTest : public ::testing::Test {
protected:
    // The order of these members counts: the access object is built on the opened database and the
    // profiles on the access object, and they are destroyed in reverse.
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TPerfisModem perfis{acesso};

    // Gives the first field of the first row, or an invalid QVariant when no row matches; id()
    // then turns that into 0.
    QVariant valor(const QString& sql, const QVariantList& valores = {}) {
        const dados::TClientDataSet l = acesso.ExecutaLeitura(sql, valores);
        return l.IsEmpty() ? QVariant() : l.Valor(0, l.Campos().value(0));
    }
    int id(const QString& nome) { return valor("select ID_MODEM from MODEMS where NOME_MODEM = ?", {nome}).toInt(); }
    int padroes() { return valor("select count(*) from MODEMS where PADRAO = 'S'").toInt(); }
};

}  // namespace

TEST(PerfilModemTest, RewritesSpeakerVolumeAndPauseInUpperCase) {
    // Each command in the result is followed by a space, the last one too. The pair {2, 3} sets M
    // and L, and the text "4" sets S8.
    EXPECT_EQ(AplicaAltoFalante("V0 E0 X3 S7=120 S10=255 &n1 M1 L2 S8=2", {2, 3}, "4"),
              "V0 E0 X3 S7=120 S10=255 &N1 M2 L3 S8=4 ");
    // Missing commands are appended; a longer old value is replaced whole.
    EXPECT_EQ(AplicaAltoFalante("V0 S8=10 E0", {0, 1}, "3"), "V0 S8=3 E0 M0 L1 ");
    EXPECT_EQ(LeAltoFalante("V0 M2 L3"), (TAltoFalante{2, 3}));
    // M9 is out of range and L is absent; both read as 0.
    EXPECT_EQ(LeAltoFalante("V0 M9"), (TAltoFalante{0, 0}));
}

TEST(PerfilModemTest, DiallingFlagsAndPiecesOfTheDefaultProfile) {
    struct Caso {
        const char* nome;
        const char* texto;
        bool bell103;
        bool pontoEVirgula;
    };
    // The first and third rows share the text "V0 S27=1" and differ only in name, so perfilBell103
    // hangs on the name. discaComPontoEVirgula is false for just that text.
    const Caso casos[] = {
        {"U.S.Robotics Bell103", "V0 S27=1", true, false},
        {"Trellis Bell103", "V0 E0 X3 S7=120 S10=255 M1 L2 S8=2", false, true},
        {"Outro", "V0 S27=1", false, false},
        {"Outro", "V0 s27=1 +MS=B103", false, true},
    };
    for (const Caso& c : casos) {
        const TModemPadrao m = ModemPadraoDe(c.nome, c.texto);
        EXPECT_EQ(m.perfilBell103, c.bell103) << c.nome << c.texto;
        EXPECT_EQ(m.discaComPontoEVirgula, c.pontoEVirgula) << c.nome << c.texto;
    }
    // Only spaces separate the pieces: commands written together stay one piece, and extra spaces
    // leave no empty ones.
    EXPECT_EQ(PecasConfiguracao("V0E0X3"), QStringList{"V0E0X3"});
    EXPECT_EQ(PecasConfiguracao(" V0  E0 "), (QStringList{"V0", "E0"}));
}

TEST_F(TPerfisModemTest, FactoryProfilesOnceAndOneDefault) {
    perfis.InsereModensFabrica();
    perfis.InsereModensFabrica();
    EXPECT_EQ(valor("select count(*) from MODEMS").toInt(), 4);
    EXPECT_EQ(padroes(), 0);
    // With no default profile there is nothing to configure, and dialling uses the semicolon.
    const TModemPadrao nenhum = perfis.CarregaModemPadrao();
    EXPECT_TRUE(nenhum.configuracao.isEmpty());
    EXPECT_TRUE(nenhum.discaComPontoEVirgula);

    perfis.DefinePadrao(id("Trellis Bell103"));
    perfis.DefinePadrao(id("U.S.Robotics Bell103"));
    EXPECT_EQ(padroes(), 1);
    const TModemPadrao m = perfis.CarregaModemPadrao();
    EXPECT_TRUE(m.perfilBell103);
    EXPECT_EQ(m.configuracao.size(), 9);
    EXPECT_EQ(m.configuracao.first(), "V0");

    QString motivo;
    // The default profile cannot be deleted; Trellis can, because the mark moved away from it
    // above.
    EXPECT_FALSE(perfis.Apaga(id("U.S.Robotics Bell103"), &motivo));
    EXPECT_TRUE(motivo.startsWith("Não é permitido deletar um modem padrão!"));
    EXPECT_TRUE(perfis.Apaga(id("Trellis Bell103")));
}

TEST_F(TPerfisModemTest, SaveChecksFirstThenWritesProfileAndConfigTogether) {
    perfis.InsereModensFabrica();
    const int trellis = id("Trellis Bell103");
    TEdicaoModem e{.idModem = trellis,
                   .nome = "Trellis Bell103",
                   .configuracao = "V0 E0 M1 L2 S8=2",
                   .padrao = true,
                   .altoFalante = {2, 3},
                   .pulso = true,
                   .pausa = true,
                   .digitoExterno = "",
                   .segundosPausa = "4"};
    // An empty outside-line digit: nothing is written, not even the profile.
    EXPECT_EQ(perfis.Grava(e), "'' is not a valid integer value");
    // The edit asked for padrao and pulse dialling, yet neither the mark nor the dialling mode
    // changed: the check comes before the first write.
    EXPECT_EQ(padroes(), 0);
    EXPECT_EQ(valor("select MODO_DISCAGEM from CONFIG").toString(), "ATDT");

    e.digitoExterno = "0";
    EXPECT_EQ(perfis.Grava(e), "");
    // The stored text is not the one passed in: M1 L2 S8=2 was rewritten from altoFalante and
    // segundosPausa.
    EXPECT_EQ(valor("select STRING_CONFIG from MODEMS where ID_MODEM = ?", {trellis}).toString(), "V0 E0 M2 L3 S8=4 ");
    EXPECT_EQ(padroes(), 1);
    // Three columns joined: "ATDP" for pulse dialling, "T" for the pause switched on and "4" for
    // its seconds.
    EXPECT_EQ(valor("select MODO_DISCAGEM || CHECKPAUSATEL || SEGUNDOSPAUSA from CONFIG").toString(), "ATDPT4");

    // A new default profile takes the mark from the old one.
    e.idModem.reset();
    // With idModem empty, Grava adds a profile instead of changing the Trellis one.
    e.nome = "Meu modem";
    EXPECT_EQ(perfis.Grava(e), "");
    EXPECT_EQ(padroes(), 1);
    EXPECT_EQ(valor("select NOME_MODEM from MODEMS where PADRAO = 'S'").toString(), "Meu modem");
}
