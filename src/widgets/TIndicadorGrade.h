#pragma once

#include <QHeaderView>

namespace widgets {

// The grid's row indicator: a narrow column of header cells before the data,
// the current row marked with a small arrow (white, then black one pixel to
// the left, as a raised mark).
class TIndicadorGrade : public QHeaderView {
    Q_OBJECT
public:
    static constexpr int Largura = 12;
    static constexpr int TamanhoSeta = 5;

    explicit TIndicadorGrade(QWidget* parent = nullptr);

    // Whether the row shows the arrow: the current row of the grid.
    bool MostraSeta(int linha) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;
};

}  // namespace widgets
