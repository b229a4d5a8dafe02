#include "widgets/ThemedDBGrid.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "widgets/TCabecalhoGrade.h"

namespace widgets {

namespace {

// Fills each cell with its row's colour (sky blue on the current row) and
// draws its value centred, bold navy on the current row.
class TDelegadoGrade : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opcao = option;
        initStyleOption(&opcao, index);
        const bool atual = opcao.state & QStyle::State_Selected;
        painter->fillRect(opcao.rect, atual ? ThemedDBGrid::kAzulCeu : ThemedDBGrid::CorDaLinha(index.row()));
        QFont fonte = opcao.font;
        fonte.setBold(atual);
        painter->save();
        painter->setFont(fonte);
        painter->setPen(atual ? ThemedDBGrid::kMarinho : opcao.palette.color(QPalette::Text));
        painter->drawText(opcao.rect.adjusted(2, 0, -2, 0), Qt::AlignCenter, opcao.text);
        painter->restore();
    }
};

}  // namespace

ThemedDBGrid::ThemedDBGrid(QWidget* parent) : QTableView(parent), m_cabecalho(new TCabecalhoGrade(this)) {
    setHorizontalHeader(m_cabecalho);
    setItemDelegate(new TDelegadoGrade(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    m_cabecalho->setSectionResizeMode(QHeaderView::Interactive);
}

void ThemedDBGrid::MostraOrdem(int coluna, Qt::SortOrder ordem) {
    m_cabecalho->setSortIndicatorShown(true);
    m_cabecalho->setSortIndicator(coluna, ordem);
}

}  // namespace widgets
