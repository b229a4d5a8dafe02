#pragma once

#include <QAbstractTableModel>

#include "data/TClientDataSet.h"

namespace console {

// An in-memory table for a grid of the main window: the hub hands it the rows
// it read, and the grid shows them. Cells hold the field's text (a null
// field: empty; a date and time as the operator reads it); the painter
// decides how it shows. Columns are titled with their captions
// (TituloDaColuna); PapelCampo names a column's field. Sorted by a column,
// it keeps that order over each new read until sorted otherwise.
class TModeloDados : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr const char* FormatoDataHora = "dd/MM/yyyy hh:mm:ss";
    // headerData's role that answers the column's field.
    static constexpr int PapelCampo = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    // The fields shown, in this order (fields the rows lack are left out);
    // with demais, every other field of the rows follows, in the order read.
    // Without a call: every field, in the order read.
    void SetColunas(QStringList campos, bool demais);
    void SetDados(const dados::TClientDataSet& dados);
    // The local filter: only the rows of which some column shows this text
    // (without regard to case) are shown, without reading them again; empty:
    // every row. It holds over each new read until changed.
    void SetFiltroLocal(const QString& texto);
    const QString& FiltroLocal() const { return m_filtro; }
    // The fields of the columns, in order.
    const QStringList& Campos() const { return m_colunas; }
    // The rows shown, in the order shown.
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
    // The cell's text as the grid shows it.
    static QString texto(const dados::TClientDataSet& fonte, int linha, const QString& campo);
    QStringList colunas() const;
    // m_dados from m_todos: the rows that pass the filter, in the sort order.
    void mostra();
    bool passaNoFiltro(int linha) const;  // of m_todos
    // The rows of fonte given, in the sort order.
    QList<int> ordenacao(const dados::TClientDataSet& fonte, QList<int> linhas) const;
    static dados::TClientDataSet reordenado(const dados::TClientDataSet& fonte, const QList<int>& ordem);

    dados::TClientDataSet m_todos;  // as read
    dados::TClientDataSet m_dados;  // as shown
    QStringList m_campos;           // SetColunas's
    bool m_demais = true;
    QStringList m_colunas;  // the fields shown
    QString m_filtro;
    QString m_campoOrdem;  // empty: the order as read
    Qt::SortOrder m_ordem = Qt::AscendingOrder;
};

}  // namespace console
