#pragma once

#include <QAbstractTableModel>

#include "link/ModelosDispositivos.h"
#include "link/TTabelaDispositivos.h"

namespace programador {

// One kind's in-memory device table as the wireless page's grid shows it:
// the kind's columns under their titles, rows from a file in red.
class TModeloDispositivos : public QAbstractTableModel {
    Q_OBJECT
public:
    TModeloDispositivos(const enlace::TTabelaDispositivos& tabela, enlace::TTipoDispositivo tipo,
                        QObject* parent = nullptr);

    // The table changed: every row is read again.
    void Atualiza();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    const enlace::TTabelaDispositivos& m_tabela;
    enlace::TTipoDispositivo m_tipo;
};

}  // namespace programador
