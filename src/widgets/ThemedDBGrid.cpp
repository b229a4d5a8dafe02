/*
 * Joins a table view with its own title header, row indicator and cell delegate, and holds the
 * look and data state that they read back. The delegate paints a cell from the grid's current row,
 * highlight and row colours; the indicator picks its mark from Estado. Opening or closing a cell
 * editor changes Estado's answer without a call to DefineEstado, so edit and closeEditor repaint
 * the indicator themselves.
 */
#include "widgets/ThemedDBGrid.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "widgets/TCabecalhoGrade.h"
#include "widgets/TIndicadorGrade.h"

namespace widgets {

namespace {

// Fills each cell with its row's colour and draws its value where the grid
// says: sky blue with navy text on the current row, navy with white text on
// the other selected rows.
class TDelegadoGrade : public QStyledItemDelegate {
public:
    explicit TDelegadoGrade(ThemedDBGrid* grade) : QStyledItemDelegate(grade), m_grade(grade) {}

    // Draws the cell without the base delegate's paint, so the style's selection bar, focus frame,
    // icon and check box do not appear. The current row is tested first and keeps its colours when
    // it is also selected.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opcao = option;
        initStyleOption(&opcao, index);
        const bool atual = index.row() == m_grade->LinhaAtual();
        const bool selecionada = !atual && (opcao.state & QStyle::State_Selected);
        painter->fillRect(opcao.rect, atual         ? ThemedDBGrid::kAzulCeu
                                      : selecionada ? ThemedDBGrid::kMarinho
                                                    : m_grade->CorDaLinha(index.row()));
        QFont fonte = opcao.font;
        fonte.setBold(atual && m_grade->DestaqueAtual() == TDestaqueAtual::Negrito);
        fonte.setItalic(atual && m_grade->DestaqueAtual() == TDestaqueAtual::Italico);
        painter->save();
        painter->setFont(fonte);
        painter->setPen(atual         ? ThemedDBGrid::kMarinho
                        : selecionada ? QColor(Qt::white)
                                      : opcao.palette.color(QPalette::Text));
        const Qt::Alignment alinhamento = m_grade->Alinhamento();
        // Text keeps 2 pixels from both sides; the gap above is added only for top alignment,
        // since it would push centred text off the middle.
        painter->drawText(opcao.rect.adjusted(2, alinhamento & Qt::AlignTop ? 2 : 0, -2, 0), alinhamento, opcao.text);
        painter->restore();
    }

private:
    ThemedDBGrid* m_grade;
};

}  // namespace

ThemedDBGrid::ThemedDBGrid(QWidget* parent)
    : QTableView(parent), m_cabecalho(new TCabecalhoGrade(this)), m_indicador(new TIndicadorGrade(*this)) {
    setHorizontalHeader(m_cabecalho);
    setVerticalHeader(m_indicador);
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

void ThemedDBGrid::DefineDestaqueAtual(TDestaqueAtual destaque) {
    m_destaque = destaque;
    viewport()->update();
}

void ThemedDBGrid::DefineTitulosBotoes(bool botoes) { m_cabecalho->DefineTitulosBotoes(botoes); }

void ThemedDBGrid::MostraOrdem(int coluna, Qt::SortOrder ordem) {
    m_cabecalho->setSortIndicatorShown(true);
    m_cabecalho->setSortIndicator(coluna, ordem);
}

void ThemedDBGrid::AlargaParaTitulo(int coluna) {
    if (!model()) return;
    const int largura =
        m_cabecalho->fontMetrics().horizontalAdvance(model()->headerData(coluna, Qt::Horizontal).toString());
    // The two margins differ: a title 60 pixels wide leaves a column of 76 or more alone, while a
    // narrower one is set to 86.
    if (m_cabecalho->sectionSize(coluna) < largura + 16) m_cabecalho->resizeSection(coluna, largura + 26);
}

void ThemedDBGrid::DefineEstado(TEstadoDados estado) {
    m_estado = estado;
    m_indicador->viewport()->update();
}

TEstadoDados ThemedDBGrid::Estado() const {
    // An open editor only overrides browsing, so a record being inserted keeps its insert mark
    // while its cells are edited.
    if (m_estado == TEstadoDados::Navegando && state() == QAbstractItemView::EditingState)
        return TEstadoDados::Editando;
    return m_estado;
}

bool ThemedDBGrid::SelecaoMultipla() const {
    return selectionMode() == QAbstractItemView::ExtendedSelection ||
           selectionMode() == QAbstractItemView::MultiSelection;
}

bool ThemedDBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool editando = QTableView::edit(index, trigger, event);
    if (editando) m_indicador->viewport()->update();
    return editando;
}

void ThemedDBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Comes before the repaint request because the base call ends the editing state that Estado
    // reads.
    QTableView::closeEditor(editor, hint);
    m_indicador->viewport()->update();
}

}  // namespace widgets
