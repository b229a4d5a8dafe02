/*
 * Runs the schema upgrades against test databases and checks three outcomes: an old layout ends
 * with the same schema as a full one, a second run alters nothing, and a failing statement stops
 * the run with one message. A recording executor placed in the access object notes the SQL before
 * running it, so tests can count statements or make a chosen one fail. The schema is flattened
 * into a list of strings, which lets two databases be compared with one equality check.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <memory>

#include "MensagensGravadas.h"
#include "console/TAtualizacaoBanco.h"
#include "console/TdmMain.h"
#include "data/TAcessoBD.h"
#include "data/TExecutorSQL.h"
#include "support/TestDatabase.h"

using namespace console;
using namespace dados;
using testsupport::TestDatabase;

namespace {

// Records every statement the access object runs; fails those that begin with
// falha, when given.
class ExecutorGravador : public TExecutorSQL {
public:
    // Keeps a reference to the caller's list, not a copy, so the list must outlive the access
    // object that owns this executor.
    ExecutorGravador(QStringList& executadas, QString falha = {})
        : m_executadas(executadas), m_falha(std::move(falha)) {}
    void executa(const QString& sql, const std::function<void()>& roda) override {
        // Recorded before the failure check, so a statement made to fail is still counted and is
        // the last entry in the list.
        m_executadas << sql;
        // The isEmpty test matters because any string starts with an empty prefix; without it the
        // default argument would fail every statement.
        if (!m_falha.isEmpty() && sql.startsWith(m_falha))
            throw EErroBancoDados(QSqlError("driver", "falha de teste", QSqlError::StatementError));
        return TExecutorSQL::executa(sql, roda);
    }

private:
    QStringList& m_executadas;
    QString m_falha;
};

// The schema of the tables the upgrades touch, their triggers, the serial
// number index and the settings row, as the database itself describes them.
QStringList esquema(TestDatabase& banco) {
    // The lists are compared entry by entry, so order counts as well as content; the trigger query
    // sorts by name for that reason.
    QStringList descricao;
    for (const char* tabela : {"CONFIGURACAO", "CLIENTE", "EVENTOS", "PERFIL"})
        for (const auto& c : banco.columns(tabela))
            descricao << QString("%1.%2 %3(%4)").arg(tabela, c.name, c.type).arg(c.width);
    QSqlQuery q(banco.open("esquema"));
    q.exec(
        "select trim(RDB$TRIGGER_NAME), trim(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, "
        "RDB$TRIGGER_INACTIVE, RDB$TRIGGER_SOURCE from RDB$TRIGGERS "
        "where RDB$TRIGGER_NAME in ('EVENTOS_BI', 'CLIENTE_BIU0') order by RDB$TRIGGER_NAME");
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < 6; ++i) campos << q.value(i).toString();
        // The " | " separator marks the trigger lines, and the first test counts them by it.
        descricao << campos.join(" | ");
    }
    // A missing index yields no row and so no line, which makes the two descriptions differ.
    q.exec(
        "select trim(s.RDB$FIELD_NAME) from RDB$INDICES i join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = "
        "i.RDB$INDEX_NAME where i.RDB$INDEX_NAME = 'IDX_CLIENTE_NUMERO_DE_SERIE'");
    while (q.next()) descricao << "index " + q.value(0).toString();
    // One settings row gives six "valor " lines. A null value still adds its line, with nothing
    // after the prefix, so a default that was not filled in shows up as a difference.
    q.exec(
        "select HAB_KEEP_AUT_DEFAULT, KEEP_ALIVE_GPRS_DEFAULT, KEEP_ALIVE_ETH_DEFAULT, HABILITA_MANUTENCAO, "
        "HORARIO_PRIMEI_MANT, DIAS_MANT from CONFIGURACAO");
    while (q.next())
        for (int i = 0; i < 6; ++i) descricao << "valor " + q.value(i).toString();
    return descricao;
}

// The start-up steps that change the schema: EVENTOS_BI, then the upgrades.
void atualiza(TestDatabase& banco, MensagensGravadas& mensagens, QStringList& executadas) {
    // Gives each call its own connection name (console1, console2), so a second run in the same
    // test does not reuse the first one's. The function returns void because the ASSERT macros
    // need it.
    static int execucao = 0;
    {
        // The inner scope destroys this data module before the upgrades begin on their own
        // connection.
        TdmMain dm(banco.config(), {"SYSDBA", "test"}, mensagens);
        ASSERT_TRUE(dm.Conecta());
        ASSERT_TRUE(dm.AlteraTriggerEventos());
    }
    TAcessoBD acesso(banco.open(QString("console%1").arg(++execucao)));
    // Set after the trigger step, so the list holds the upgrades' statements and none from
    // AlteraTriggerEventos.
    acesso.setExecutor(std::make_unique<ExecutorGravador>(executadas));
    ASSERT_TRUE(TAtualizacaoBanco(acesso, mensagens).Executa());
}

}  // namespace

TEST(TAtualizacaoBanco, BaseAntigaTerminaComOEsquemaCompleto) {
    QStringList esperado;
    {
        TestDatabase completo(TestDatabase::Layout::Full);
        esperado = esquema(completo);
    }
    // These three checks guard the comparison below: if the queries found nothing, two equally
    // incomplete descriptions would match and the test would prove nothing.
    ASSERT_EQ(esperado.filter(" | ").size(), 2);  // both triggers
    ASSERT_EQ(esperado.filter("index NUMERO_DE_SERIE").size(), 1);
    ASSERT_EQ(esperado.filter("valor ").size(), 6);
    TestDatabase antigo(TestDatabase::Layout::Base);
    MensagensGravadas mensagens;
    QStringList executadas;
    atualiza(antigo, mensagens, executadas);

    EXPECT_EQ(esquema(antigo), esperado);
    EXPECT_TRUE(mensagens.erros.isEmpty()) << mensagens.erros.join("\n").toStdString();
    EXPECT_EQ(executadas.filter("ALTER TABLE").size(), 57);
}

TEST(TAtualizacaoBanco, SegundaExecucaoSoConta) {
    TestDatabase banco(TestDatabase::Layout::Base);
    MensagensGravadas mensagens;
    QStringList primeira, segunda;
    atualiza(banco, mensagens, primeira);
    atualiza(banco, mensagens, segunda);

    // Only reads, and the device trigger that every start rewrites.
    QStringList escritas;
    // The prefix is compared with case, so a read written as "SELECT" would be counted as a write
    // here.
    for (const QString& sql : segunda)
        if (!sql.startsWith("select")) escritas << sql;
    EXPECT_EQ(escritas, QStringList{SqlTriggerClienteBIU0()});
    EXPECT_EQ(segunda.filter("RDB$RELATION_FIELDS").size(), 57);
    EXPECT_TRUE(mensagens.erros.isEmpty());
}

TEST(TAtualizacaoBanco, FalhaEhMostradaEInterrompeSemExcecao) {
    TestDatabase banco(TestDatabase::Layout::Base);
    MensagensGravadas mensagens;
    QStringList executadas;
    TAcessoBD acesso(banco.open("console"));
    acesso.setExecutor(std::make_unique<ExecutorGravador>(executadas, "ALTER TABLE CLIENTE ADD PART_C"));

    // Starts as true so that the check for false can pass only if Executa really returned false.
    bool resultado = true;
    EXPECT_NO_THROW(resultado = TAtualizacaoBanco(acesso, mensagens).Executa());
    EXPECT_FALSE(resultado);
    ASSERT_EQ(mensagens.erros.size(), 1);
    // The failing statement is among the ten, since it is recorded before it throws: nine columns
    // were added and the tenth was refused.
    EXPECT_TRUE(mensagens.erros[0].startsWith("Erro ao atualizar o banco de dados: "));
    // The columns before it are added and committed; nothing after it runs.
    EXPECT_EQ(executadas.filter("ALTER TABLE").size(), 10);
    EXPECT_EQ(executadas.last(), "ALTER TABLE CLIENTE ADD PART_C VARCHAR(10)");
    const auto colunas = banco.columns("CLIENTE");
    const bool temIntervalo =
        std::any_of(colunas.begin(), colunas.end(), [](const auto& c) { return c.name == "INTERVALO_KEEP_ALIVE_ETH"; });
    EXPECT_TRUE(temIntervalo);
}
