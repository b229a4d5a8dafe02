/*
 * Compares the tables and SQL texts held in the console's code with the SQL scripts in the source
 * tree, as plain text and without opening a database. Each test reads its script afresh, finds the
 * statements it needs with a regular expression or a search, and sets them against text built from
 * the console's own tables. A statement changed on one side alone therefore fails here.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "console/AtualizacoesBanco.h"
#include "support/TestEnvironment.h"

using namespace console;

namespace {

QString script(const QString& nome) {
    QFile arquivo(testsupport::sourceDir() + "/db/" + nome);
    if (!arquivo.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read db/" + nome.toStdString());
    return QString::fromUtf8(arquivo.readAll());
}
QString upgradeSql() { return script("upgrade.sql"); }

// A value as the script writes it in SQL.
QString literal(const QVariant& valor) {
    // The stored type decides the quoting: the number 5 becomes 5, but the text 5 becomes '5'.
    if (valor.typeId() == QMetaType::QDateTime) return "'" + valor.toDateTime().toString("yyyy-MM-dd HH:mm:ss") + "'";
    if (valor.typeId() == QMetaType::QString) return "'" + valor.toString() + "'";
    return valor.toString();
}

}  // namespace

// The console's upgrades and db/upgrade.sql, which makes the test template,
// say the same thing.
TEST(AtualizacoesBanco, ColunasSaoAsLinhasAlterTableDoScript) {
    QStringList script;
    // Multiline mode anchors ^ and $ at each line, so an ALTER TABLE spread over several lines is
    // not picked up.
    const QRegularExpression alter("^ALTER TABLE .*;$", QRegularExpression::MultilineOption);
    for (const auto& m : alter.globalMatch(upgradeSql())) script << m.captured(0);
    QStringList tabela;
    for (const TAtualizacaoColuna& c : AtualizacoesColunas()) tabela << ScriptAtualizacao(c) + ";";
    // The fixed count fails when a row is dropped from both the table and the script, which the
    // next comparison would let pass.
    EXPECT_EQ(tabela.size(), 57);
    EXPECT_EQ(tabela, script);
}

TEST(AtualizacoesBanco, TriggersEIndicesSaoOsDoScript) {
    const QString sql = upgradeSql();
    EXPECT_TRUE(sql.contains(SqlTriggerEventosBI() + "^"));
    EXPECT_TRUE(sql.contains(SqlTriggerClienteBIU0() + "^"));
    EXPECT_EQ(SqlTriggerClienteBIU0().count("= '?';") + SqlTriggerClienteBIU0().count("= '0';"), 45);
    // An index is in one of the two scripts: new files have it from base.sql.
    const QString esquema = script("base.sql") + sql;
    // A count of 0 means the index is in neither script and 2 that it is in both, so either fails.
    for (const TAtualizacaoIndice& i : AtualizacoesIndices())
        EXPECT_EQ(esquema.count(QString(i.script) + ";"), 1) << i.nome;
}

TEST(AtualizacoesBanco, ValoresDaConfiguracaoSaoOsDoScript) {
    const QRegularExpression update("UPDATE CONFIGURACAO SET\\s+(.*?);",
                                    QRegularExpression::DotMatchesEverythingOption);
    const auto m = update.match(upgradeSql());
    ASSERT_TRUE(m.hasMatch());
    QStringList script;
    // Splitting at commas works only while no value holds a comma; simplified() takes out the
    // script's line breaks and indents.
    for (const QString& atribuicao : m.captured(1).split(',')) script << atribuicao.simplified();
    QStringList tabela;
    for (const TValorConfiguracao& v : ValoresConfiguracao()) tabela << QString(v.campo) + " = " + literal(v.valor);
    EXPECT_EQ(tabela, script);
}
