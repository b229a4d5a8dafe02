#pragma once

#include <QAbstractTableModel>

#include "data/TClientDataSet.h"

namespace console {

// An in-memory table for a grid of the main window: the hub hands it the rows
// it read, and the grid shows them. Cells hold the field's text (a null
// field: empty; a date and time as the operator reads it); the painter
// decides how it shows.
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

private:
    dados::TClientDataSet m_dados;
};

}  // namespace console
