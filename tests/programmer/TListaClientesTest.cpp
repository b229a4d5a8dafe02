/*
 * Runs the client list against a real database: sorting by a clicked column, the texts of the
 * table model, and deletion of a client with the rows that depend on it. The fixture stores three
 * clients through the data module and opens the list; the model reads from the list, which runs
 * its query in dm.qryTelaInicial. Tests therefore look at both the rows shown and the SQL behind
 * them.
 */
#include <gtest/gtest.h>

#include "../link/JanelasFalsas.h"
#include "ClienteDeTeste.h"
#include "data/TAcessoBD.h"
#include "link/TDM.h"
#include "programmer/TListaClientes.h"
#include "programmer/TModeloListaClientes.h"
#include "support/TestDatabase.h"

using namespace programador;
using testsupport::TestDatabase;

namespace {

class TListaClientesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored in neither name nor product order, so a sorted result can't be the insertion
        // order by chance; ID_PAINEL rises as Bruno, Ana, Carla. The first pair is spelled out
        // because the list's element type is deduced from it.
        for (const auto& [nome, produto] : {std::pair{"Bruno", 161}, {"Ana", 0}, {"Carla", 99}})
            ids << GravaClienteDeTeste(dm, produto, nome);
        lista.Abre();
    }
    QStringList nomes() {
        QStringList n;
        for (int i = 0; i < modelo.rowCount(); ++i)
            n << modelo.index(i, ColunaDoCampo("CAD_NOME_CLIENTE")).data().toString();
        return n;
    }
    // The table name can't be a bound parameter, so it is joined into the text; only the id is
    // bound.
    int conta(const QString& tabela, int id) {
        return acesso.ExecutaLeitura("select count(*) QTDE from " + tabela + " where ID_PAINEL = ?", {id})
            .Inteiro(0, "QTDE");
    }

    // Declaration order matters: each object is built on the ones above it and is destroyed before
    // them.
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasFalsas janelas;
    enlace::TDM dm{acesso, janelas};
    TListaClientes lista{dm};
    TModeloListaClientes modelo{lista};
    QList<int> ids;
};

TEST_F(TListaClientesTest, EachTitleClickFlipsTheDirectionWhicheverColumn) {
    const int nome = ColunaDoCampo("CAD_NOME_CLIENTE");
    lista.OrdenaPorColuna(nome);
    EXPECT_TRUE(dm.qryTelaInicial.SQL().endsWith(" order by CAD_NOME_CLIENTE asc"));
    EXPECT_EQ(nomes(), (QStringList{"Ana", "Bruno", "Carla"}));
    EXPECT_TRUE(lista.Ascendente());
    lista.OrdenaPorColuna(nome);
    EXPECT_EQ(nomes(), (QStringList{"Carla", "Bruno", "Ana"}));
    EXPECT_FALSE(lista.Ascendente());
    lista.OrdenaPorColuna(nome);
    // The direction belongs to the list, not to a column: the third click left it ascending, so
    // this fourth one gives descending although column 0 was never clicked.
    lista.OrdenaPorColuna(0);
    EXPECT_TRUE(dm.qryTelaInicial.SQL().endsWith(" order by ID_PAINEL desc")) << "another column after asc: desc";
    EXPECT_EQ(nomes(), (QStringList{"Carla", "Ana", "Bruno"}));
    EXPECT_EQ(lista.ColunaOrdenada(), 0);
    EXPECT_EQ(dm.qryTelaInicial.SQL().count("order by"), 1);
}

TEST_F(TListaClientesTest, OrderingKeepsTheCurrentClient) {
    lista.OrdenaPorColuna(0);
    // Ascending by id, row 2 is Carla. The next click turns the order round, so the same client
    // must be found again at row 0 and not left at position 2.
    lista.setLinhaAtual(2);
    const int atual = lista.IdPainelAtual();
    lista.OrdenaPorColuna(0);
    EXPECT_EQ(lista.IdPainelAtual(), atual);
    EXPECT_EQ(dm.qryTelaInicial.Atual(), 0);
}

TEST_F(TListaClientesTest, ProductNamesInTheList) {
    lista.OrdenaPorColuna(0);
    const int produto = ColunaDoCampo("PRODUTO");
    // Ascending by id gives the products 161, 0 and 99 in rows 0 to 2; 99 has no name and appears
    // as its number.
    EXPECT_EQ(modelo.index(0, produto).data().toString(), "Zentra 20 / Orvel 3.0");
    EXPECT_EQ(modelo.index(1, produto).data().toString(), "Zentra20 GPRS") << "0 on a stored client";
    EXPECT_EQ(modelo.index(2, produto).data().toString(), "99");
    EXPECT_EQ(modelo.headerData(3, Qt::Horizontal).toString(), QString::fromUtf8("Conta Partição A"));
}

TEST_F(TListaClientesTest, DeletingTakesTheDependentRowsAlong) {
    const int id = ids[0];
    acesso.ExecutaSQL(
        "insert into BUFFER_EVENTOS (ID_BUFFER_EVENTOS, ID_PAINEL, COD_EVENTO) values (gen_id(GEN_BUFFER_EVENTOS_ID, "
        "1), "
        "?, '130')",
        {id});
    // Saving a client already makes its KRV_USE_COM and KRV_ENDERECO rows, as the assertions below
    // confirm; events and sensors have to be added here, or their zero counts would prove nothing.
    acesso.ExecutaSQL("insert into SENSOR (NUM_SERIE_PK, ID_PAINEL) values ('1234', ?)", {id});
    ASSERT_EQ(conta("KRV_USE_COM", id), 1);
    ASSERT_EQ(conta("KRV_ENDERECO", id), 1);

    lista.ApagaCliente(id);

    for (const char* tabela : {"KRV_PAINEL", "KRV_USE_COM", "KRV_ENDERECO", "BUFFER_EVENTOS", "SENSOR"})
        EXPECT_EQ(conta(tabela, id), 0) << tabela;
    EXPECT_EQ(conta("KRV_PAINEL", ids[1]), 1);
    // The list has to be up to date right after the deletion, with no call to reopen it.
    EXPECT_EQ(lista.Consulta().RecordCount(), 2);
}

TEST_F(TListaClientesTest, ARefusedDeletionKeepsEverythingAndTellsWhy) {
    const int id = ids[1];
    acesso.ExecutaSQL("create exception CLIENTE_PROTEGIDO 'cliente protegido'");
    // The trigger refuses only the client's own row, so dependants deleted before it must come
    // back with the transaction.
    acesso.ExecutaSQL(
        "create trigger NAO_APAGA for KRV_PAINEL before delete as begin exception CLIENTE_PROTEGIDO; end");
    try {
        lista.ApagaCliente(id);
        FAIL() << "the deletion went through";
    } catch (const dados::EErroBancoDados& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("cliente protegido")) << e.what();
    }
    EXPECT_EQ(conta("KRV_PAINEL", id), 1);
    EXPECT_EQ(conta("KRV_USE_COM", id), 1) << "the dependants were rolled back too";
}

}  // namespace
