/*
 * Upgrades the database in a fixed sequence: columns, indexes, settings values, then the trigger.
 * Each step looks at the database before changing it, except the trigger, which is sent on each
 * run. An exception from any step ends the sequence at that point; what was already committed
 * remains, and the next run skips the columns and indexes it finds.
 */
#include "console/TAtualizacaoBanco.h"

#include <QStringList>
#include <exception>

using namespace dados;

namespace console {

namespace {

const char* const kContaCampo =
    "select count(*) QTDE from RDB$RELATION_FIELDS where RDB$FIELD_NAME = ? and RDB$RELATION_NAME = ?";
const char* const kContaIndice = "select count(*) QTDE from RDB$INDICES where RDB$INDEX_NAME = ?";

}  // namespace

TAtualizacaoBanco::TAtualizacaoBanco(TAcessoBD& acesso, IMensagens& mensagens)
    : m_acesso(acesso), m_mensagens(mensagens) {}

bool TAtualizacaoBanco::Executa() {
    try {
        for (const TAtualizacaoColuna& coluna : AtualizacoesColunas()) AdicionarCampos(coluna);
        criaIndices();
        // Must follow the column loop, because its select names the new settings columns and would
        // fail if one were missing.
        preencheConfiguracao();
        Altera_Trigger_CLIENTE_BIU0();
        return true;
    } catch (const std::exception& e) {
        m_mensagens.Erro("Erro ao atualizar o banco de dados: " + QString::fromUtf8(e.what()));
        return false;
    }
}

bool TAtualizacaoBanco::existe(const QString& consulta, const QString& nome, const QString& tabela) {
    QVariantList parametros{nome};
    // The values bind by position, name first and table second; the index query has one
    // placeholder, so its table is left out.
    if (!tabela.isEmpty()) parametros << tabela;
    return m_acesso.ExecutaLeitura(consulta, parametros).Inteiro(0, "QTDE") > 0;
}

// The column and its commit: each column added stays added even when a later
// one fails.
bool TAtualizacaoBanco::AdicionarCampos(const TAtualizacaoColuna& coluna) {
    // Firebird stores unquoted names in upper case, so the names in the update list must be in
    // upper case to be found here.
    if (existe(kContaCampo, coluna.campo, coluna.tabela)) return false;
    m_acesso.ExecutaSQL(ScriptAtualizacao(coluna));
    return true;
}

void TAtualizacaoBanco::criaIndices() {
    for (const TAtualizacaoIndice& indice : AtualizacoesIndices())
        if (!existe(kContaIndice, indice.nome)) m_acesso.ExecutaSQL(indice.script);
}

// A null keep-alive interval would read as 0; the settings row takes the
// shipped value of each new column that is still null.
void TAtualizacaoBanco::preencheConfiguracao() {
    QStringList campos;
    for (const TValorConfiguracao& v : ValoresConfiguracao()) campos << v.campo;
    const TClientDataSet linha = m_acesso.ExecutaLeitura("select " + campos.join(", ") + " from CONFIGURACAO");
    // Without a settings row there is nothing to fill, and none is inserted.
    if (linha.IsEmpty()) return;
    for (const TValorConfiguracao& v : ValoresConfiguracao())
        if (linha.Valor(0, v.campo).isNull())
            m_acesso.ExecutaSQL(QString("update CONFIGURACAO set %1 = ? where %1 is null").arg(v.campo), {v.valor});
}

void TAtualizacaoBanco::Altera_Trigger_CLIENTE_BIU0() { m_acesso.ExecutaSQL(SqlTriggerClienteBIU0()); }

}  // namespace console
