#pragma once

#include <QString>
#include <QVariant>
#include <span>

namespace console {

// What the console adds to or rewrites in an older database file at start,
// the same as db/upgrade.sql (tests keep the two equal).

// A column of a later release: added, with this type, when the table lacks it.
struct TAtualizacaoColuna {
    const char* tabela;
    const char* campo;
    const char* tipo;
};

// The 57 columns, in the order they are added.
std::span<const TAtualizacaoColuna> AtualizacoesColunas();

// "ALTER TABLE <tabela> ADD <campo> <tipo>".
QString ScriptAtualizacao(const TAtualizacaoColuna& coluna);

// The value the shipped settings row takes in a new settings column.
struct TValorConfiguracao {
    const char* campo;
    QVariant valor;
};
std::span<const TValorConfiguracao> ValoresConfiguracao();

// An index the console creates when it is missing.
struct TAtualizacaoIndice {
    const char* nome;
    const char* script;
};
std::span<const TAtualizacaoIndice> AtualizacoesIndices();

// The bodies of the two triggers the console owns.
QString SqlTriggerEventosBI();
QString SqlTriggerClienteBIU0();

}  // namespace console
