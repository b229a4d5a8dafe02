/*
 * Compares the column lists of AppConst with the schema of a new test database, fetching each
 * table's record and looking up every listed name in it.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "data/AppConst.h"
#include "support/TestDatabase.h"

// Every column the programs name exists in the full schema.
TEST(AppConst, EveryListedColumnExistsInTheSchema) {
    testsupport::TestDatabase db;
    QSqlDatabase conexao = db.open("appconst");
    const struct { const char* tabela; const QStringList& campos; } tabelas[] = {
        {"CLIENTE", CamposTabCliente},
        {"CLIENTE", CamposTabClienteTemp},
        {"CLIENTE", CamposTabClienteTempOnlyGprs},
        {"CLIENTE", CamposTabClienteTempOnlyZentra20},
        {"CLIENTE", CamposTabClienteTempOnlyZentra100},
        {"EVENTOS", CamposTabEventos},
        {"EVENTOS_INTERNOS", CamposTabEventosInternos},
        {"CONFIGURACAO", CamposTabConfig},
        {"MONITORAMENTO", CamposTabMonit},
        {"EVENTOS_EXTERNOS", CamposTabEventosExternos},
    };
    for (const auto& t : tabelas) {
        // Qt gives an empty record for an unknown table, so a mistyped table name fails once for
        // each of its columns. The lookup below ignores case, so only the spelling counts.
        const QSqlRecord registro = conexao.record(t.tabela);
        for (const QString& campo : t.campos) EXPECT_TRUE(registro.contains(campo)) << t.tabela << "." << campo.toStdString();
    }
}
