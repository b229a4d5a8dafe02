/*
 * Paints one mark per row in the grid's vertical header. paintSection draws an empty header cell
 * in the style's look, asks Marca which mark the row carries and hands the cell to the matching
 * drawing function. No mark is stored: Marca reads the current row, the data state and the
 * selection at each paint, so a change to one of them has to be followed by a repaint of the
 * viewport, as the two change handlers here do.
 */
#include "widgets/TIndicadorGrade.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QPolygon>

#include "widgets/ThemedDBGrid.h"

namespace widgets {

namespace {

// A right-pointing arrow of `tamanho` pixels whose left column starts at
// `origem` (the point at its top left).
QPolygon Seta(QPoint origem, int tamanho) {
    // For a size of 5 from (0, 0) the corners are (0, 0), (4, 4) and (0, 8), so the arrow is 5
    // pixels wide and 9 high.
    return QPolygon({origem, origem + QPoint(tamanho - 1, tamanho - 1), origem + QPoint(0, 2 * (tamanho - 1))});
}

void DesenhaSeta(QPainter& p, const QRect& celula) {
    const int topo = celula.top() + (celula.height() - 2 * TIndicadorGrade::TamanhoSeta) / 2;
    // White goes first, so the black arrow one pixel to the left covers it but for the slanted
    // right edge.
    for (const auto& [cor, x] : {std::pair{QColor(Qt::white), 4}, {QColor(Qt::black), 3}}) {
        p.setPen(cor);
        p.setBrush(cor);
        p.drawPolygon(Seta({celula.left() + x, topo}, TIndicadorGrade::TamanhoSeta));
    }
}

// A text cursor: a bar nine pixels high with short serifs.
void DesenhaEdicao(QPainter& p, QPoint c) {
    p.setPen(Qt::black);
    p.drawLine(c + QPoint(0, -4), c + QPoint(0, 4));
    p.drawLine(c + QPoint(-2, -4), c + QPoint(2, -4));
    p.drawLine(c + QPoint(-2, 4), c + QPoint(2, 4));
}

// An asterisk of three strokes seven pixels across.
void DesenhaInsercao(QPainter& p, QPoint c) {
    p.setPen(Qt::black);
    p.drawLine(c + QPoint(0, -3), c + QPoint(0, 3));
    p.drawLine(c + QPoint(-3, -2), c + QPoint(3, 2));
    p.drawLine(c + QPoint(-3, 2), c + QPoint(3, -2));
}

// A round dot.
void DesenhaSelecao(QPainter& p, QPoint c) {
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    // A one-pixel pen makes a rectangle one pixel larger each way: 3 by 5 and 5 by 3 pixels,
    // together a 5 by 5 dot without its corners.
    p.drawRect(c.x() - 1, c.y() - 2, 2, 4);
    p.drawRect(c.x() - 2, c.y() - 1, 4, 2);
}

}  // namespace

// The grid builds this header while its own fields are still being initialised, so the constructor
// may keep the reference but must not ask the grid for its state.
TIndicadorGrade::TIndicadorGrade(ThemedDBGrid& grade) : QHeaderView(Qt::Vertical, &grade), m_grade(grade) {
    setSectionResizeMode(QHeaderView::Fixed);
    setFixedWidth(Largura);
    setHighlightSections(false);
}

TMarcaIndicador TIndicadorGrade::Marca(int linha) const {
    if (!model()) return TMarcaIndicador::Nenhuma;
    // The current row answers from the data state before the selection is looked at, so it never
    // shows the dot, even when selected.
    if (linha == m_grade.LinhaAtual()) {
        switch (m_grade.Estado()) {
            case TEstadoDados::Editando: return TMarcaIndicador::Edicao;
            case TEstadoDados::Inserindo: return TMarcaIndicador::Insercao;
            case TEstadoDados::Navegando: return TMarcaIndicador::Seta;
        }
    }
    const bool selecionada = selectionModel() && selectionModel()->isRowSelected(linha);
    return m_grade.SelecaoMultipla() && selecionada ? TMarcaIndicador::Selecao : TMarcaIndicador::Nenhuma;
}

void TIndicadorGrade::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QStyleOptionHeader opcao;
    initStyleOption(&opcao);
    opcao.rect = rect;
    opcao.section = logicalIndex;
    opcao.text.clear();
    style()->drawControl(QStyle::CE_HeaderSection, &opcao, painter, this);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // The edit, insert and selection marks sit centred, one pixel right.
    const QPoint centro = rect.center() + QPoint(1, 0);
    switch (Marca(logicalIndex)) {
        case TMarcaIndicador::Nenhuma: break;
        case TMarcaIndicador::Seta: DesenhaSeta(*painter, rect); break;
        case TMarcaIndicador::Edicao: DesenhaEdicao(*painter, centro); break;
        case TMarcaIndicador::Insercao: DesenhaInsercao(*painter, centro); break;
        case TMarcaIndicador::Selecao: DesenhaSelecao(*painter, centro); break;
    }
    painter->restore();
}

void TIndicadorGrade::currentChanged(const QModelIndex& atual, const QModelIndex& anterior) {
    QHeaderView::currentChanged(atual, anterior);
    viewport()->update();
}

void TIndicadorGrade::selectionChanged(const QItemSelection& selecionados, const QItemSelection& desmarcados) {
    QHeaderView::selectionChanged(selecionados, desmarcados);
    viewport()->update();
}

}  // namespace widgets
