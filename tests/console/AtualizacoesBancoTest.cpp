#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "console/AtualizacoesBanco.h"
#include "support/TestEnvironment.h"

using namespace console;

namespace {

QString upgradeSql() {
    QFile arquivo(testsupport::sourceDir() + "/db/upgrade.sql");
    if (!arquivo.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read db/upgrade.sql");
    return QString::fromUtf8(arquivo.readAll());
}

// A value as the script writes it in SQL.
QString literal(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDateTime) return "'" + valor.toDateTime().toString("yyyy-MM-dd HH:mm:ss") + "'";
    if (valor.typeId() == QMetaType::QString) return "'" + valor.toString() + "'";
    return valor.toString();
}

}  // namespace

// The console's upgrades and db/upgrade.sql, which makes the test template,
// say the same thing.
TEST(AtualizacoesBanco, ColunasSaoAsLinhasAlterTableDoScript) {
    QStringList script;
    const QRegularExpression alter("^ALTER TABLE .*;$", QRegularExpression::MultilineOption);
    for (const auto& m : alter.globalMatch(upgradeSql())) script << m.captured(0);
    QStringList tabela;
    for (const TAtualizacaoColuna& c : AtualizacoesColunas()) tabela << ScriptAtualizacao(c) + ";";
    EXPECT_EQ(tabela.size(), 57);
    EXPECT_EQ(tabela, script);
}

TEST(AtualizacoesBanco, TriggersEIndicesSaoOsDoScript) {
    const QString sql = upgradeSql();
    EXPECT_TRUE(sql.contains(SqlTriggerEventosBI() + "^"));
    EXPECT_TRUE(sql.contains(SqlTriggerClienteBIU0() + "^"));
    EXPECT_EQ(SqlTriggerClienteBIU0().count("= '?';") + SqlTriggerClienteBIU0().count("= '0';"), 45);
    for (const TAtualizacaoIndice& i : AtualizacoesIndices()) EXPECT_TRUE(sql.contains(QString(i.script) + ";"));
}

TEST(AtualizacoesBanco, ValoresDaConfiguracaoSaoOsDoScript) {
    const QRegularExpression update("UPDATE CONFIGURACAO SET\\s+(.*?);",
                                    QRegularExpression::DotMatchesEverythingOption);
    const auto m = update.match(upgradeSql());
    ASSERT_TRUE(m.hasMatch());
    QStringList script;
    for (const QString& atribuicao : m.captured(1).split(',')) script << atribuicao.simplified();
    QStringList tabela;
    for (const TValorConfiguracao& v : ValoresConfiguracao()) tabela << QString(v.campo) + " = " + literal(v.valor);
    EXPECT_EQ(tabela, script);
}
