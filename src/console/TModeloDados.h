#pragma once

#include <QAbstractTableModel>

#include "data/TClientDataSet.h"

namespace console {

// An in-memory table for a grid of the main window: the hub hands it the rows
// it read, and the grid shows them. Cells hold the field's text (a null
// field: empty; a date and time as the operator reads it); the painter
// decides how it shows. Sorted by a column, it keeps that order over each
// new read until sorted otherwise.
class TModeloDados : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr const char* FormatoDataHora = "dd/MM/yyyy hh:mm:ss";

    using QAbstractTableModel::QAbstractTableModel;

    void SetDados(const dados::TClientDataSet& dados);
    const dados::TClientDataSet& Dados() const { return m_dados; }
    // The row whose field campo holds valor; -1 when none does.
    int Linha(const QString& campo, const QString& valor) const;
    QString Texto(int linha, const QString& campo) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    // A column below 0 keeps the order of the rows as read.
    void sort(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder) override;

private:
    // For each row of the sorted order, the row of m_dados it comes from.
    QList<int> ordenacao() const;
    dados::TClientDataSet reordenado(const QList<int>& ordem) const;

    dados::TClientDataSet m_dados;
    QString m_campoOrdem;  // empty: the order as read
    Qt::SortOrder m_ordem = Qt::AscendingOrder;
};

}  // namespace console
