#pragma once

#include <QAbstractTableModel>

namespace enlace {
class TConsulta;
}

namespace programador {

// The events list as the events grid shows it: the columns of
// TBufferEventos::Colunas() (the identifiers stay hidden), "Zona/Usuário"
// left-padded with '0' to three characters, "Data e Hora" as day, month,
// year, hour and minute.
class TModeloBufferEventos : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloBufferEventos(const enlace::TConsulta& lista, QObject* parent = nullptr);

    // The list was opened, reopened or closed: the grid reads it again.
    void Atualiza();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const enlace::TConsulta& m_lista;
};

}  // namespace programador
