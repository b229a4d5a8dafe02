/*
 * Checks the table of external event codes, EVENTOS_EXTERNOS, through the object that creates,
 * reads, updates and deletes its rows. Writes made through TEventosExternosAction are verified
 * over a second connection, and rows with unusual contents are put in over that connection to see
 * how they are read. An empty description counts as not registered and reads as the default text
 * of TEvento, whether it is met in the object or in the table.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "data/TEvento.h"
#include "data/TEventosExternosDAO.h"
#include "support/TestDatabase.h"

using namespace dados;

namespace {

TEventosExternos Externo(const QString& codigo, const QString& descricao, bool enviar) {
    TEventosExternos e;
    e.setCod_Evento(codigo);
    e.setDescricao(descricao);
    e.setEnviar(enviar);
    return e;
}

class EventosExternosTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.useForAccessObject();
        outra = db.open("outra");
    }
    void TearDown() override { TEventosExternosAction::FreeInstance(); }

    static TEventosExternosAction& acao() { return TEventosExternosAction::getInstance(); }
    QString linha(const QString& codigo) {
        QSqlQuery q(outra);
        // The code is bound and not put into the text because the codes used here include an
        // apostrophe.
        q.prepare("select DESCRICAO, ENVIAR from EVENTOS_EXTERNOS where COD_EVENTO = ?");
        q.addBindValue(codigo);
        q.exec();
        return q.next() ? q.value(0).toString() + "|" + q.value(1).toString() : "<sem linha>";
    }

    testsupport::TestDatabase db;
    QSqlDatabase outra;
};

}  // namespace

TEST(EventosExternos, EmptyDescriptionReadsAsNotRegistered) {
    EXPECT_EQ(TEventosExternos().Descricao(), TEvento::DescricaoPadrao);
    EXPECT_EQ(Externo("1130", "DISPARO", true).Descricao(), "DISPARO");
}

TEST_F(EventosExternosTest, RowsAreWrittenReadUpdatedAndDeletedByCode) {
    acao().criar(Externo("1'30", QStringLiteral("DISPARO D'ÁGUA"), false));
    acao().criar(Externo("3130", "", true));
    EXPECT_EQ(linha("1'30"), QStringLiteral("DISPARO D'ÁGUA|F"));
    // The default text itself lands in the row, so the empty description given to criar is not
    // stored as empty.
    EXPECT_EQ(linha("3130"), TEvento::DescricaoPadrao + "|T");

    const std::optional<TEventosExternos> lido = acao().lerPorId("1'30");
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->Cod_Evento(), "1'30");
    EXPECT_EQ(lido->Descricao(), QStringLiteral("DISPARO D'ÁGUA"));
    EXPECT_FALSE(lido->Enviar());

    // This form finds the row by the object's own code. The arrow form below is told which row to
    // change, so the code itself can be replaced.
    acao().atualizar(Externo("1'30", "NOVO TEXTO", true));
    EXPECT_EQ(linha("1'30"), "NOVO TEXTO|T");
    // Under another code: the row of the id given takes the object's values, its code included.
    acao()->atualizar(Externo("1131", "RENUMERADO", false), "1'30");
    EXPECT_EQ(linha("1'30"), "<sem linha>");
    EXPECT_EQ(linha("1131"), "RENUMERADO|F");

    acao().apagar("1131");
    EXPECT_FALSE(acao().lerPorId("1131"));
    TEventosExternos proprio = Externo("9999", "DO CHAMADOR", true);
    // With no row the caller's object must stay as it was, its description included.
    EXPECT_FALSE(acao().lerPorId("1131", proprio));
    EXPECT_EQ(proprio.Descricao(), "DO CHAMADOR");
}

TEST_F(EventosExternosTest, AllRowsAreReadWithEmptyDescriptionsAsNotRegistered) {
    EXPECT_TRUE(acao()->lerTodos().isEmpty());
    // Put in directly, since criar would store the default text in place of an empty description.
    // The third row adds a null description and a lower-case t, which must read as false.
    QSqlQuery(outra).exec("insert into EVENTOS_EXTERNOS values ('1130', 'DISPARO', 'T')");
    QSqlQuery(outra).exec("insert into EVENTOS_EXTERNOS values ('3130', '', 'F')");
    QSqlQuery(outra).exec("insert into EVENTOS_EXTERNOS values ('1401', null, 't')");
    QStringList lidos;
    for (const TEventosExternos& e : acao()->lerTodos())
        lidos << e.Cod_Evento() + " " + e.Descricao() + " " + (e.Enviar() ? "T" : "F");
    // Sorted so that the check does not depend on the order in which the rows are read.
    lidos.sort();
    EXPECT_EQ(lidos, QStringList({"1130 DISPARO T", "1401 " + TEvento::DescricaoPadrao + " F",
                                  "3130 " + TEvento::DescricaoPadrao + " F"}));
}

TEST_F(EventosExternosTest, FailedReadOfAllRowsIsReportedAndGivesNothing) {
    QSqlQuery(outra).exec("insert into EVENTOS_EXTERNOS values ('1130', 'DISPARO', 'T')");
    QStringList avisos;
    const auto avisa = [&](const QString& texto) { avisos << texto; };
    // Given a callback, lerTodos returns a result that may be absent, so a failed read can be told
    // from an empty table.
    EXPECT_EQ(acao()->lerTodos(avisa)->size(), 1);
    EXPECT_TRUE(avisos.isEmpty());

    // A default QSqlDatabase has no driver, so each read from here on fails. With the callback the
    // error becomes a message and an absent result; without it the exception reaches the caller.
    TAcessoBD::getInstance().setComponenteDataBase(QSqlDatabase());
    EXPECT_FALSE(acao()->lerTodos(avisa));
    EXPECT_EQ(avisos, QStringList({QStringLiteral("Problema para ler eventos: Driver de conexão não suportado!")}));
    EXPECT_THROW(acao()->lerTodos(), EDriverSuppor);
}
