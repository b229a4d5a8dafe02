// The start-up upkeep on real KRV2.fdb copies: the base layout (without the
// fifty columns, SENSOR and the factory rows) and the full one.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "../link/JanelasFalsas.h"
#include "PastaKRV2.h"
#include "data/ConexaoBD.h"
#include "data/TAcessoBD.h"
#include "link/TDM.h"
#include "programmer/AtualizacoesProgramador.h"
#include "programmer/TManutencaoBanco.h"

using namespace programador;

namespace {

// Every column of the schema with its type, width, sub-type and character set.
QStringList esquema(QSqlDatabase banco) {
    // Builds one text per column so that two databases compare as lists. Each nullable part goes
    // through coalesce because joining a null in SQL makes the whole text null and would hide the
    // column; a missing character set becomes -1 since 0 is a valid id. Sorting by the text makes
    // the order in which columns were added irrelevant.
    QSqlQuery q(banco);
    EXPECT_TRUE(q.exec(
        "select trim(rf.RDB$RELATION_NAME) || '.' || trim(rf.RDB$FIELD_NAME) || ' ' || f.RDB$FIELD_TYPE || ' ' || "
        "coalesce(f.RDB$CHARACTER_LENGTH, 0) || ' ' || coalesce(f.RDB$FIELD_SUB_TYPE, 0) || ' ' || "
        "coalesce(f.RDB$CHARACTER_SET_ID, -1) || ' ' || coalesce(f.RDB$SEGMENT_LENGTH, 0) || ' ' || "
        "coalesce(rf.RDB$NULL_FLAG, 0) || ' ' || iif(rf.RDB$DEFAULT_SOURCE is null, '', 'default') "
        "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
        "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 order by 1"));
    QStringList linhas;
    while (q.next()) linhas << q.value(0).toString();
    return linhas;
}

// The upkeep on its own connection, as the program runs it.
class Manutencao {
public:
    explicit Manutencao(PastaKRV2& pasta)
        : m_acesso(dados::AbreBanco(pasta.banco(), {"SYSDBA", "test"}, "upkeep")), m_dm(m_acesso, m_janelas) {}
    // Fetches the connection by name without opening it, and closes it while the members that use
    // it still exist.
    ~Manutencao() { QSqlDatabase::database("upkeep", false).close(); }
    void executa() {
        TManutencaoBanco(m_acesso, m_dm, [this](const QString& l) { log << l; }).Executa();
    }
    QStringList log;

private:
    // The data module is built from the two members above it, so it has to stay below them.
    dados::TAcessoBD m_acesso;
    TJanelasFalsas m_janelas;
    enlace::TDM m_dm;
};

// Runs the upkeep once. The inner block destroys the objects using the connection before its name
// is removed, as Qt requires, and the name is then free for another run.
void manutencao(PastaKRV2& pasta) {
    {
        Manutencao m(pasta);
        m.executa();
    }
    QSqlDatabase::removeDatabase("upkeep");
}

TEST(TManutencaoBanco, BringsAnOldDatabaseToTheFullSchema) {
    PastaKRV2 completo, antigo(true);
    const QStringList esperado = esquema(completo.conexao());
    // Guards the test itself: if the old copy already had the full schema, the comparison after
    // the upkeep would pass without any work done.
    ASSERT_NE(esquema(antigo.conexao()), esperado);
    antigo.executa("insert into PROG_PADRAO (ID, NOME, PADRAO) values (gen_id(GEN_PROG_PADRAO, 1), 'Minha', 'Sim')");
    antigo.fecha();

    manutencao(antigo);

    EXPECT_EQ(esquema(antigo.conexao()), esperado) << "every column back with its type and character set";
    // 'Minha' is one of the 13; the other twelve come from the upkeep.
    EXPECT_EQ(antigo.valor("select count(*) from PROG_PADRAO").toInt(), 13);
    EXPECT_EQ(antigo.valor("select count(*) from MODEMS where PADRAO = 'N'").toInt(), 4);
    EXPECT_EQ(antigo.valor("select PRODUTO from PROG_PADRAO where NOME = 'Minha'").toString(), "4")
        << "a row saved before PRODUTO existed ends with product 4";
    // The two columns are joined, so "43Sim" reads as product 43 with PADRAO "Sim".
    EXPECT_EQ(antigo
                  .valor(QString::fromUtf8(
                      "select PRODUTO || PADRAO from PROG_PADRAO where NOME = 'Fábrica Zentra 8 V2.0 a V2.9'"))
                  .toString(),
              "43Sim");
    EXPECT_FALSE(antigo
                     .valor(QString::fromUtf8("select MATRIZ from PROG_PADRAO where NOME = 'Fábrica T520Eth V1.0 a "
                                              "V1.9'"))
                     .isNull());
    EXPECT_TRUE(antigo.valor("select PEDESENHA from CONFIG").toString().trimmed().isEmpty())
        << "PEDESENHA comes last and is empty: no login on that start";
}

TEST(TManutencaoBanco, ASecondRunChangesNothingAndARenamedFactoryRowReturns) {
    PastaKRV2 pasta(true);
    manutencao(pasta);
    // Joins five numbers into one text to compare before and after: columns, relations, rows of
    // both factory tables, and the highest table format. Firebird raises a table's format when its
    // structure changes, so this can reveal an alteration that leaves the counts as they were.
    // RDB$DATABASE holds a single row, hence a single result.
    const QString contagens =
        "select (select count(*) from RDB$RELATION_FIELDS) || ' ' || (select count(*) from RDB$RELATIONS) || ' ' || "
        "(select count(*) from PROG_PADRAO) || ' ' || (select count(*) from MODEMS) || ' ' || "
        "(select max(RDB$FORMAT) from RDB$FORMATS) from RDB$DATABASE";
    const QVariant antes = pasta.valor(contagens);
    pasta.fecha();
    manutencao(pasta);
    EXPECT_EQ(pasta.valor(contagens), antes);

    // Factory rows are recognised by name, so after the renaming the next run adds the factory row
    // anew and must leave this one's image alone. The one-byte x'00' makes that checkable:
    // octet_length stays 1, which with product 4 reads "4 1".
    pasta.executa(QString::fromUtf8(
        "update PROG_PADRAO set NOME = 'Minha 20GPRS', MATRIZ = x'00' where NOME = 'Fábrica 20GPRS V1.2 a V1.9'"));
    pasta.executa("update PROG_PADRAO set PRODUTO = '0' where NOME = 'Minha 20GPRS'");
    pasta.executa(QString::fromUtf8("update PROG_PADRAO set PRODUTO = '' where NOME = 'Fábrica Zentra20Orvel V1.1'"));
    pasta.fecha();
    manutencao(pasta);
    EXPECT_EQ(
        pasta.valor(QString::fromUtf8("select count(*) from PROG_PADRAO where NOME = 'Fábrica 20GPRS V1.2 a V1.9'"))
            .toInt(),
        1);
    EXPECT_EQ(pasta.valor("select PRODUTO || ' ' || octet_length(MATRIZ) from PROG_PADRAO where NOME = 'Minha 20GPRS'")
                  .toString(),
              "4 1")
        << "the renamed row keeps its edited image; its product 0 becomes 4";
    // Having a factory name doesn't exempt a row from the correction of PRODUTO.
    EXPECT_EQ(
        pasta.valor(QString::fromUtf8("select PRODUTO from PROG_PADRAO where NOME = 'Fábrica Zentra20Orvel V1.1'"))
            .toString(),
        "4");
}

TEST(TManutencaoBanco, TheColumnTableIsTheUpgradeScript) {
    QFile script(QString(VELTRACOM_SOURCE_DIR) + "/db/programador/upgrade.sql");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(script.readAll());
    EXPECT_TRUE(texto.contains(QString::fromUtf8(kCriaTabelaSensor)));
    // Each search starts at the previous hit, so the script must hold the statements in the
    // table's order. The added ";" makes the statement end there, so a longer one with the same
    // beginning doesn't match. The assertion stops at the first miss, because -1 as a starting
    // point would make indexOf() search from the end. The check goes from table to script only.
    int posicao = 0;
    for (const TColunaNova& c : ColunasNovas()) {
        const int achado = texto.indexOf(ScriptColuna(c) + ";", posicao);
        ASSERT_GE(achado, 0) << c.coluna << ": missing or out of order";
        posicao = achado;
    }
}

}  // namespace
