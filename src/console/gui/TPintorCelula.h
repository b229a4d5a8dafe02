#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace console {

// The one cell painter of the console's grids: alternate row colours, the
// current row highlighted, state words in red, device types as the operator
// knows them, the flag column (campoFlag) as an icon, and the signal level
// as bars. Text starts at the cell's left and a text wider than its cell is
// cut at the right with "…". While the maintenance cycle has the database closed it paints
// nothing (and waits for nothing).
class TPintorCelula : public QStyledItemDelegate {
public:
    TPintorCelula(QString campoFlag, std::function<bool()> emManutencao, QObject* parent = nullptr);

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    // Room for the text in bold (the current row's) and its margins.
    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

private:
    QString m_campoFlag;
    std::function<bool()> m_emManutencao;
};

}  // namespace console
