/*
 * Checks reading and saving the company data, which live in a single row of EMPRESA. Grava writes
 * through TCadastroEmpresa, and the fixture's helpers read the table directly, so a save is judged
 * by what is stored and not only by what Le returns. One test begins with an empty table and the
 * other with the row that the database layout brings.
 */
#include <gtest/gtest.h>

#include "data/TAcessoBD.h"
#include "programmer/TCadastroEmpresa.h"
#include "support/TestDatabase.h"

using namespace programador;
using testsupport::TestDatabase;

namespace {

class TCadastroEmpresaTest : public ::testing::Test {
protected:
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TCadastroEmpresa empresa{acesso};

    int linhas() { return acesso.ExecutaLeitura("select count(*) N from EMPRESA").Inteiro(0, "N"); }
    // A column name cannot be a bound parameter, so it is joined into the text. Row 0 is enough
    // because the table holds one row.
    QString coluna(const QString& nome) {
        return acesso.ExecutaLeitura("select " + nome + " from EMPRESA").Texto(0, nome);
    }
};

TEST_F(TCadastroEmpresaTest, AnEmptyTableGetsItsRowAtTheFirstSaveAndKeepsOne) {
    acesso.ExecutaSQL("delete from EMPRESA");
    const TDadosEmpresa vazia = empresa.Le();
    EXPECT_EQ(linhas(), 0) << "reading adds no row";
    EXPECT_EQ(vazia.value("RAZAO_SOCIAL"), "");
    // Text columns read as empty, but ESTADO is left out of the map when there is no stored state.
    EXPECT_FALSE(vazia.contains("ESTADO"));

    empresa.Grava({{"RAZAO_SOCIAL", "Alarmes D'Oeste"}, {"CIDADE", QString::fromUtf8("São Paulo")}, {"ESTADO", "SP"}});
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(coluna("RAZAO_SOCIAL"), "Alarmes D'Oeste") << "values are bound";
    EXPECT_EQ(coluna("CIDADE"), QString::fromUtf8("São Paulo"));
    EXPECT_EQ(coluna("ESTADO"), "SP");

    // CIDADE and ESTADO are both missing from this save, with opposite results: the city is
    // blanked and the state is kept.
    empresa.Grava({{"RAZAO_SOCIAL", "Outra"}, {"TELEFONE", "(11)5555-1234"}});
    EXPECT_EQ(linhas(), 1);
    const TDadosEmpresa lida = empresa.Le();
    EXPECT_EQ(lida.value("RAZAO_SOCIAL"), "Outra");
    EXPECT_EQ(lida.value("TELEFONE"), "(11)5555-1234");
    EXPECT_EQ(lida.value("CIDADE"), "") << "every edited column is written";
    EXPECT_EQ(lida.value("ESTADO"), "SP") << "no state chosen: the stored one stays";
}

TEST_F(TCadastroEmpresaTest, TheShippedRowIsTheOneEdited) {
    empresa.Grava({{"CNPJ", "12.345.678/0001-99"}, {"ESTADO", "AC"}});
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(coluna("ID"), "1");
    EXPECT_EQ(empresa.Le().value("ESTADO"), "AC");
    EXPECT_EQ(empresa.Le().value("CNPJ"), "12.345.678/0001-99");
}

}  // namespace
