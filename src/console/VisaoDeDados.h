#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "data/TAcessoBD.h"
#include "data/TClientDataSet.h"
#include "data/TabelaCliente.h"

// The device view of the console's device grid: which of its device data sets
// a filter chooses, the columns that data set presents, and the statement that
// reads it. LerVisaoDeDados builds the statement only (no database);
// AbreVisaoDeDados runs it.
namespace console {

// The device data sets, one per family of device types.
enum class TExibirDispositivos {
    Todos,  // every column of CLIENTE
    T520,
    T520Kesli,
    Zentra20,
    Zentra32,
    ZentraGrelm32,
    Zentra100,
    Vorsano400,
    Vorsano200,
};

// The filter word that puts no restriction on its column.
inline const QString FiltroTodos = QStringLiteral("TODOS");

// One read of the device view. The statement holds "?" placeholders only:
// every filter word and the search pattern are in parametros, in the order of
// the placeholders.
struct TLeituraVisaoDeDados {
    TExibirDispositivos exibir;
    QList<dados::TColCliente> colunas;  // presented and selected, in this order
    QString sql;
    QVariantList parametros;
};

// The columns a device data set presents, in the grid's order.
QList<dados::TColCliente> ColunasDaVisao(TExibirDispositivos exibir);

// The data set that the device word (the type filter) chooses; a word of no
// known family keeps atual, the data set the grid shows.
TExibirDispositivos ExibicaoDoTipo(const QString& tipo, TExibirDispositivos atual);

// The read of the device view for the main window's filter list (situation,
// status and device word, in this order; FiltroTodos: no restriction) and its
// search text (empty: no search), ordered by CONTA_A. The search matches the
// text anywhere in NOME or in any account column, without regard to case.
// atual is the data set the grid shows. Throws std::invalid_argument unless
// the list holds three words.
TLeituraVisaoDeDados LerVisaoDeDados(const QStringList& lista, const QString& nome, TExibirDispositivos atual);

// Runs the read and answers its rows, held in memory.
dados::TClientDataSet AbreVisaoDeDados(dados::TAcessoBD& acesso, const TLeituraVisaoDeDados& leitura);

}  // namespace console
