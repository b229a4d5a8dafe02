#pragma once

#include <QDialog>

#include "console/TModeloDados.h"
#include "data/TClientDataSet.h"

class QTableView;

namespace console {

// The read-only device list: every device with the first ten fields of the
// all-devices view (name and state first, as in the device grid), sorted by
// a click on a title and narrowed by the search bar.
class TfrmDispositivos : public QDialog {
    Q_OBJECT

public:
    static constexpr int CamposMostrados = 10;

    explicit TfrmDispositivos(QWidget* parent = nullptr);
    void Mostra(const dados::TClientDataSet& dispositivos);
    QTableView* Grade() const { return m_grade; }
    void Pesquisa(const QString& texto);

private:
    TModeloDados m_modelo;
    QTableView* m_grade;
};

}  // namespace console
