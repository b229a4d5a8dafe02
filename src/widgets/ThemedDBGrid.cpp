#include "widgets/ThemedDBGrid.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "widgets/TCabecalhoGrade.h"
#include "widgets/TIndicadorGrade.h"

namespace widgets {

namespace {

// Fills each cell with its row's colour (sky blue on the current row) and
// draws its value centred, bold navy on the current row.
class TDelegadoGrade : public QStyledItemDelegate {
public:
    explicit TDelegadoGrade(ThemedDBGrid* grade) : QStyledItemDelegate(grade), m_grade(grade) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opcao = option;
        initStyleOption(&opcao, index);
        const bool atual = opcao.state & QStyle::State_Selected;
        painter->fillRect(opcao.rect, atual ? ThemedDBGrid::kAzulCeu : m_grade->CorDaLinha(index.row()));
        QFont fonte = opcao.font;
        fonte.setBold(atual);
        painter->save();
        painter->setFont(fonte);
        painter->setPen(atual ? ThemedDBGrid::kMarinho : opcao.palette.color(QPalette::Text));
        const Qt::Alignment alinhamento = m_grade->Alinhamento();
        painter->drawText(opcao.rect.adjusted(2, alinhamento & Qt::AlignTop ? 2 : 0, -2, 0), alinhamento, opcao.text);
        painter->restore();
    }

private:
    ThemedDBGrid* m_grade;
};

}  // namespace

ThemedDBGrid::ThemedDBGrid(QWidget* parent) : QTableView(parent), m_cabecalho(new TCabecalhoGrade(this)) {
    setHorizontalHeader(m_cabecalho);
    setVerticalHeader(new TIndicadorGrade(this));
    setItemDelegate(new TDelegadoGrade(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    m_cabecalho->setSectionResizeMode(QHeaderView::Interactive);
}

void ThemedDBGrid::DefineAparencia(QColor cinza, Qt::Alignment alinhamento) {
    m_cinza = cinza;
    m_alinhamento = alinhamento;
    viewport()->update();
}

void ThemedDBGrid::MostraOrdem(int coluna, Qt::SortOrder ordem) {
    m_cabecalho->setSortIndicatorShown(true);
    m_cabecalho->setSortIndicator(coluna, ordem);
}

}  // namespace widgets
