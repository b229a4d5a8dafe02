#include "widgets/TIndicadorGrade.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QPolygon>

namespace widgets {

namespace {

// A right-pointing arrow of `tamanho` pixels whose left column starts at
// `origem` (the point at its top left).
QPolygon Seta(QPoint origem, int tamanho) {
    return QPolygon({origem, origem + QPoint(tamanho - 1, tamanho - 1), origem + QPoint(0, 2 * (tamanho - 1))});
}

}  // namespace

TIndicadorGrade::TIndicadorGrade(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
    setSectionResizeMode(QHeaderView::Fixed);
    setFixedWidth(Largura);
    setHighlightSections(false);
}

bool TIndicadorGrade::MostraSeta(int linha) const {
    return selectionModel() && selectionModel()->currentIndex().isValid() &&
           selectionModel()->currentIndex().row() == linha;
}

void TIndicadorGrade::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QStyleOptionHeader opcao;
    initStyleOption(&opcao);
    opcao.rect = rect;
    opcao.section = logicalIndex;
    opcao.text.clear();
    style()->drawControl(QStyle::CE_HeaderSection, &opcao, painter, this);
    if (!MostraSeta(logicalIndex)) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const int topo = rect.top() + (rect.height() - 2 * TamanhoSeta) / 2;
    for (const auto& [cor, x] : {std::pair{QColor(Qt::white), 4}, {QColor(Qt::black), 3}}) {
        painter->setPen(cor);
        painter->setBrush(cor);
        painter->drawPolygon(Seta({rect.left() + x, topo}, TamanhoSeta));
    }
    painter->restore();
}

void TIndicadorGrade::currentChanged(const QModelIndex& atual, const QModelIndex& anterior) {
    QHeaderView::currentChanged(atual, anterior);
    viewport()->update();
}

}  // namespace widgets
