/*
 * Checks the event grid's query text, its deletion batches and confirmation question, and the
 * deletion itself. The first two tests need only strings and id lists. The last fills a temporary
 * database, closes it and deletes through a second connection, so it depends on the rows being
 * committed first.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "PastaKRV2.h"
#include "data/TAcessoBD.h"
#include "programmer/editors/TBufferEventos.h"

using namespace programador;

TEST(TBufferEventos, TituloClicadoDuasVezesOrdenaParaCimaEDepoisParaBaixo) {
    TBufferEventos buffer;
    EXPECT_EQ(buffer.sql(), "select * from BUFFER_EVENTOS where ID_PAINEL = ?");
    ASSERT_TRUE(buffer.ordenaPor("DATAHORA"));
    EXPECT_EQ(buffer.sql(), "select * from BUFFER_EVENTOS where ID_PAINEL = ? order by DATAHORA asc");
    ASSERT_TRUE(buffer.ordenaPor("DATAHORA"));
    EXPECT_EQ(buffer.sql(), "select * from BUFFER_EVENTOS where ID_PAINEL = ? order by DATAHORA desc");
    ASSERT_TRUE(buffer.ordenaPor("ZONA"));
    EXPECT_TRUE(buffer.ascendente());
    // A column name goes into the SQL text itself, where no bound parameter can stand, so an
    // unknown one is refused and the ZONA order stays.
    EXPECT_FALSE(buffer.ordenaPor("ZONA; delete from BUFFER_EVENTOS")) << "only the grid's columns";
    EXPECT_EQ(buffer.colunaOrdem(), "ZONA");
}

TEST(TBufferEventos, LotesAte1400Caracteres) {
    QList<int> ids;
    for (int i = 1000; i < 1400; ++i) ids << i;  // five characters each with its comma
    const auto lotes = TBufferEventos::Lotes(ids);
    // At five characters an id, 1400 / 5 = 280 fill the first batch and 400 - 280 = 120 are left
    // for the second.
    ASSERT_EQ(lotes.size(), 2);
    EXPECT_EQ(lotes[0].size(), 280);
    EXPECT_EQ(lotes[1].size(), 120);
    EXPECT_EQ(TBufferEventos::Pergunta(1), "Tem certeza que quer apagar este evento?");
    EXPECT_EQ(TBufferEventos::Pergunta(3), "Tem certeza que quer apagar estes 3 eventos?");
}

TEST(TBufferEventos, ApagaSoOsDoPainel) {
    PastaKRV2 pasta;
    QSqlQuery q(pasta.conexao());
    q.prepare("insert into BUFFER_EVENTOS (ID_BUFFER_EVENTOS, ID_PAINEL, CONTADOR_EVENTOS) values (?, ?, ?)");
    QList<int> todos;
    for (int id = 1; id <= 410; ++id) {
        q.addBindValue(id);
        // Ids 401 to 410 belong to panel 8 but are also in the list passed for panel 7, so the
        // expected 400 shows that the panel limits the deletion.
        q.addBindValue(id <= 400 ? 7 : 8);
        q.addBindValue(id);
        ASSERT_TRUE(q.exec());
        todos << id;
    }
    pasta.conexao().commit();
    pasta.fecha();

    {
        const QString nome = "apaga-buffer";
        dados::AbreBanco(pasta.banco(), {"SYSDBA", "test"}, nome);
        dados::TAcessoBD acesso(QSqlDatabase::database(nome));
        EXPECT_EQ(TBufferEventos::Apaga(acesso, 7, todos), 400);
    }
    EXPECT_EQ(pasta.valor("select count(*) from BUFFER_EVENTOS where ID_PAINEL = 7").toInt(), 0);
    EXPECT_EQ(pasta.valor("select count(*) from BUFFER_EVENTOS where ID_PAINEL = 8").toInt(), 10);
}
