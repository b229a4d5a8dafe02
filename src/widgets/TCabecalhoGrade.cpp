/*
 * Draws column titles as the style's header items and tracks which one is under the mouse or held
 * down. The mouse handlers keep the hot title, the pressed title and whether a border is being
 * dragged, then ask for a repaint; paintSection turns the two titles into style states. A press
 * clears the hot title, and a release finds it again from where the mouse is.
 */
#include "widgets/TCabecalhoGrade.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace widgets {

TCabecalhoGrade::TCabecalhoGrade(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setMouseTracking(true);
    setHighlightSections(false);
}

void TCabecalhoGrade::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QStyleOptionHeader opcao;
    initStyleOption(&opcao);
    opcao.rect = rect;
    opcao.section = logicalIndex;
    opcao.text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    // initStyleOption takes its state from the header as a whole, so a mouse anywhere over it
    // would light every title; these bits are cleared and set again for this section alone.
    opcao.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On);
    if (isEnabled()) opcao.state |= QStyle::State_Enabled;
    if (m_titulosBotoes && logicalIndex == m_pressed)
        opcao.state |= QStyle::State_Sunken;
    else if (m_titulosBotoes && logicalIndex == m_hot)
        opcao.state |= QStyle::State_MouseOver;
    const bool ordenada = isSortIndicatorShown() && sortIndicatorSection() == logicalIndex;
    opcao.sortIndicator = !ordenada                                    ? QStyleOptionHeader::None
                          : sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortUp
                                                                       : QStyleOptionHeader::SortDown;
    opcao.textAlignment = Qt::AlignVCenter | (ordenada ? Qt::AlignLeft : Qt::AlignHCenter);
    painter->save();
    style()->drawControl(QStyle::CE_Header, &opcao, painter, this);
    painter->restore();
}

void TCabecalhoGrade::DefineTitulosBotoes(bool botoes) {
    m_titulosBotoes = botoes;
    redesenha();
}

// Within the style's grip margin of a section's right edge.
bool TCabecalhoGrade::naBorda(int x) const {
    const int margem = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const int secao = logicalIndexAt(x);
    if (secao < 0) return false;
    const int esquerda = sectionViewportPosition(secao), direita = esquerda + sectionSize(secao);
    // The left margin of a section counts as its neighbour's right edge, except in the first one,
    // which has nothing before it to resize. With a margin of 4, a second section from 100 to 200
    // answers true up to 104 and from 196.
    return x >= direita - margem || (x <= esquerda + margem && visualIndex(secao) > 0);
}

void TCabecalhoGrade::mousePressEvent(QMouseEvent* event) {
    const int x = event->position().toPoint().x();
    m_sizing = naBorda(x);
    m_hot = -1;
    m_pressed = -1;
    if (!m_sizing && event->button() == Qt::LeftButton) m_pressed = logicalIndexAt(x);
    redesenha();
    QHeaderView::mousePressEvent(event);
}

void TCabecalhoGrade::mouseMoveEvent(QMouseEvent* event) {
    if (!m_sizing && m_pressed < 0) {
        const int secao = logicalIndexAt(event->position().toPoint().x());
        if (secao != m_hot) {
            m_hot = secao;
            redesenha();
        }
    }
    QHeaderView::mouseMoveEvent(event);
}

void TCabecalhoGrade::mouseReleaseEvent(QMouseEvent* event) {
    // The base class ends the resize or click first, so the hot title is looked up after a click's
    // handlers have run.
    QHeaderView::mouseReleaseEvent(event);
    m_sizing = false;
    m_pressed = -1;
    m_hot = rect().contains(event->position().toPoint()) ? logicalIndexAt(event->position().toPoint().x()) : -1;
    redesenha();
}

void TCabecalhoGrade::leaveEvent(QEvent* event) {
    QHeaderView::leaveEvent(event);
    m_hot = -1;
    m_pressed = -1;
    redesenha();
}

void TCabecalhoGrade::redesenha() { viewport()->update(); }

}  // namespace widgets
