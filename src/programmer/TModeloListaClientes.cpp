/*
 * Serves the client list to a Qt table view without copying it: each request reads the query's
 * current rows. Atualiza must therefore follow each reopening, or the view would go on with the
 * old row count.
 */
#include "programmer/TModeloListaClientes.h"

#include "link/TConsulta.h"
#include "programmer/ProdutosProgramador.h"
#include "programmer/TListaClientes.h"

namespace programador {

namespace {

// Computed during static initialisation, which works because the column table it searches holds
// only constants.
const int kColunaProduto = ColunaDoCampo("PRODUTO");

}  // namespace

TModeloListaClientes::TModeloListaClientes(const TListaClientes& lista, QObject* parent)
    : QAbstractTableModel(parent), m_lista(lista) {}

void TModeloListaClientes::Atualiza() {
    beginResetModel();
    endResetModel();
}

int TModeloListaClientes::rowCount(const QModelIndex& parent) const {
    // A valid parent asks for the children of a cell, and a flat table has none.
    return parent.isValid() ? 0 : m_lista.Consulta().RecordCount();
}

int TModeloListaClientes::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ColunasLista().size());
}

QVariant TModeloListaClientes::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const dados::TClientDataSet& linhas = m_lista.Consulta().Dados();
    // The name needs both the product number and the client's ID, read from the same row.
    if (index.column() == kColunaProduto)
        return NomeProduto(linhas.Inteiro(index.row(), "PRODUTO"), linhas.Inteiro(index.row(), "ID_PAINEL"));
    return linhas.Valor(index.row(), ColunasLista()[index.column()].campo);
}

QVariant TModeloListaClientes::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    return QString::fromUtf8(ColunasLista()[section].titulo);
}

}  // namespace programador
