// The console's reads that run every second, on a table of a million events,
// must not sort it or read it whole: their plans, as the server makes them.
#include <gtest/gtest.h>
#include <ibase.h>

#include <QString>
#include <string>

#include "support/TestDatabase.h"

namespace {

// The plan Firebird makes for sql on that file (through the embedded engine).
QString Plano(const QString& arquivo, const QString& sql) {
    ISC_STATUS_ARRAY st{};
    isc_db_handle banco = 0;
    isc_tr_handle transacao = 0;
    isc_stmt_handle comando = 0;
    std::string dpb(1, char(isc_dpb_version1));
    for (const auto& [item, valor] : {std::pair{isc_dpb_user_name, "SYSDBA"}, std::pair{isc_dpb_password, "test"}}) {
        dpb += char(item);
        dpb += char(std::char_traits<char>::length(valor));
        dpb += valor;
    }
    const QByteArray caminho = arquivo.toLocal8Bit();
    if (isc_attach_database(st, 0, caminho.constData(), &banco, short(dpb.size()), dpb.data())) return "<attach>";
    QString plano = "<prepare>";
    if (!isc_start_transaction(st, &transacao, 1, &banco, 0, nullptr) &&
        !isc_dsql_allocate_statement(st, &banco, &comando) &&
        !isc_dsql_prepare(st, &transacao, &comando, 0, sql.toLatin1().constData(), SQL_DIALECT_V6, nullptr)) {
        const char item = isc_info_sql_get_plan;
        char resposta[4096]{};
        isc_dsql_sql_info(st, &comando, 1, &item, sizeof resposta, resposta);
        if (resposta[0] == isc_info_sql_get_plan)
            plano = QString::fromLatin1(resposta + 3, isc_vax_integer(resposta + 1, 2)).simplified();
    }
    if (comando) isc_dsql_free_statement(st, &comando, DSQL_drop);
    if (transacao) isc_commit_transaction(st, &transacao);
    isc_detach_database(st, &banco);
    return plano;
}

TEST(PlanosDasLeiturasTest, AsLeiturasDeCadaSegundoNaoOrdenamNemPercorremEventos) {
    testsupport::TestDatabase db;
    const char* const leituras[] = {
        // the events grid, the events' number, the purge's trigger
        "select first ? ID, CONTA, EVENTO from EVENTOS order by ID desc",
        "select first 1 ID as QTDE from EVENTOS order by ID desc",
        "select count(*) as QTDE from (select first ? ID from EVENTOS where ENVIADO = ?)",
    };
    for (const char* sql : leituras) {
        const QString plano = Plano(db.path(), sql);
        SCOPED_TRACE(sql);
        EXPECT_TRUE(plano.startsWith("PLAN")) << plano.toStdString();
        EXPECT_FALSE(plano.contains("SORT")) << plano.toStdString();
        EXPECT_FALSE(plano.contains("NATURAL")) << plano.toStdString();
    }
}

}  // namespace
