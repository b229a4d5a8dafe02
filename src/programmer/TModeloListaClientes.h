#pragma once

#include <QAbstractTableModel>

namespace programador {

class TListaClientes;

// The client list as the grid shows it: the columns of ColunasLista, the
// model name in place of the stored product number.
class TModeloListaClientes : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloListaClientes(const TListaClientes& lista, QObject* parent = nullptr);

    // The list was reopened: the grid reads it again.
    void Atualiza();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const TListaClientes& m_lista;
};

}  // namespace programador
