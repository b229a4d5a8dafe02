/*
 * Checks the single row of EVENTOS_INTERNOS, which holds a code and a permission for each type of
 * internal event, plus the account, partition and zone they share. The row comes with the
 * database: it can be read and updated, while creating and deleting do nothing. Columns are
 * checked over a second connection, and one test goes on to build a TEvento from the row, where
 * the padding missing from the row is done.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "data/TEvento.h"
#include "data/TEventosInternos.h"
#include "support/TestDatabase.h"

using namespace dados;

namespace {

class EventosInternosTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.useForAccessObject();
        outra = db.open("outra");
    }
    void TearDown() override { TEventosInternosAction::FreeInstance(); }

    static TEventosInternosAction& acao() { return TEventosInternosAction::getInstance(); }
    QString coluna(const QString& nome) {
        QSqlQuery q(outra);
        // Needs no where clause, as the table holds one row at most.
        q.exec("select " + nome + " from EVENTOS_INTERNOS");
        return q.next() ? q.value(0).toString() : "<sem linha>";
    }

    testsupport::TestDatabase db;
    QSqlDatabase outra;
};

using enum TTipoEventoInterno;

}  // namespace

TEST_F(EventosInternosTest, ShippedRowIsReadColumnByColumn) {
    const std::optional<TEventosInternos> lido = acao().lerPorId("");
    ASSERT_TRUE(lido);
    // Follows the order of the enum values, because the loop turns k into one. A type added to the
    // enum needs its code here, or esperados[k] would run past the end.
    const QStringList esperados = {"1250", "3250", "1251", "3251", "3252", "1255",
                                   "3255", "1254", "3254", "3253", "1256", "1257"};
    for (int k = 0; k < TEventosInternos::NumeroDeTipos; ++k) {
        EXPECT_EQ(lido->Codigo(TTipoEventoInterno(k)), esperados[k]) << k;
        EXPECT_TRUE(lido->Permissao(TTipoEventoInterno(k))) << k;
    }
    EXPECT_EQ(lido->Conta(), "0000");
    EXPECT_EQ(lido->Particao(), "00");
    EXPECT_EQ(lido->Zona(), "000");
}

TEST_F(EventosInternosTest, SavedRowIsStoredAsGivenAndReadBack) {
    // Starting from the stored row keeps the fields not set below at their stored values, so
    // PERMISSAO_IMEI_BLOQUEADO must still be T afterwards.
    TEventosInternos e = *acao().lerPorId("");
    e.setCodigo(Falha_Keep_Alive, "12345");
    e.setCodigo(IMEI_Pendente, "1999");
    e.setPermissao(Reset_Sistema, false);
    e.setPermissao(IMEI_Liberado, false);
    e.setZona("7");
    e.setConta("12;4");
    acao().atualizar(e);

    // Checked by column name, because two columns swapped in both the write and the read would
    // cancel out in the comparison further down. The code loses its fifth character on the way:
    // 12345 becomes 1234.
    EXPECT_EQ(coluna("FALHA_KEEP_ALIVE"), "1234");
    EXPECT_EQ(coluna("IMEI_PENDENTE"), "1999");
    EXPECT_EQ(coluna("ZONA"), "7");  // nothing is padded here
    EXPECT_EQ(coluna("CONTA"), "12;4");
    EXPECT_EQ(coluna("PERMISSAO_RESET_SISTEMA"), "F");
    EXPECT_EQ(coluna("PERMISSAO_IMEI_LIBERADO"), "F");
    EXPECT_EQ(coluna("PERMISSAO_IMEI_BLOQUEADO"), "T");

    const TEventosInternos lido = *acao().lerPorId("");
    for (int k = 0; k < TEventosInternos::NumeroDeTipos; ++k) {
        EXPECT_EQ(lido.Codigo(TTipoEventoInterno(k)), e.Codigo(TTipoEventoInterno(k))) << k;
        EXPECT_EQ(lido.Permissao(TTipoEventoInterno(k)), e.Permissao(TTipoEventoInterno(k))) << k;
    }
    // An internal event built from the row pads its zone and fixes its account.
    const TEvento evento =
        TEvento::Interno(lido.Codigo(Reset_Sistema), "RESET DO SOFTWARE", lido.Conta(), lido.Zona(), lido.Particao());
    EXPECT_EQ(evento.Usuario(), "007");
    EXPECT_EQ(evento.Conta(), "12B4");
}

TEST_F(EventosInternosTest, OnlyAnUpperCaseTPermits) {
    // Set by SQL because setPermissao takes a bool and could not produce these values. The
    // lower-case t, the empty text and the null must all refuse, while the column left alone still
    // permits.
    QSqlQuery(outra).exec(
        "update EVENTOS_INTERNOS set PERMISSAO_FALHA_PC = 't', PERMISSAO_REST_PC = '', "
        "PERMISSAO_FALHA_CONEXAO = null");
    const TEventosInternos lido = *acao().lerPorId("");
    EXPECT_FALSE(lido.Permissao(Falha_PC));
    EXPECT_FALSE(lido.Permissao(Restauracao_PC));
    EXPECT_FALSE(lido.Permissao(Falha_Conexao));
    EXPECT_TRUE(lido.Permissao(Restauracao_Conexao));
}

TEST_F(EventosInternosTest, EmptyTableGivesNothingAndTheRowIsNeverCreatedNorDeleted) {
    TEventosInternos alvo;
    alvo.setConta("9999");
    acao().apagar("");
    // Shows that apagar left the row in place. This read also replaces the 9999 in alvo with the
    // stored account.
    ASSERT_TRUE(acao().lerPorId("", alvo));
    QSqlQuery(outra).exec("delete from EVENTOS_INTERNOS");
    acao().criar(alvo);
    // A fresh value, so that the last check can tell an untouched object from one filled by a row
    // that criar should not have made.
    alvo.setConta("8888");
    EXPECT_FALSE(acao().lerPorId("", alvo));
    EXPECT_EQ(alvo.Conta(), "8888");
}
