/*
 * Lays equal-sized panels out in rows and follows the box's width: adding a panel, resizing or an
 * explicit request recomputes the positions of the panels not hidden and the height they need.
 */
#include "programmer/editors/gui/TCaixaPaineis.h"

#include "programmer/editors/OrganizaPaineis.h"

namespace programador {

void TCaixaPaineis::adiciona(QWidget* painel) {
    painel->setParent(this);
    if (m_paineis.isEmpty()) m_tamanho = painel->sizeHint();
    painel->setFixedSize(m_tamanho);
    setMinimumWidth(m_tamanho.width() + 8);
    m_paineis << painel;
    organiza();
}

QList<QWidget*> TCaixaPaineis::visiveis() const {
    QList<QWidget*> lista;
    // isHidden, unlike isVisible, ignores the parents' state, so panels on a tab page that is not
    // showing still get their places.
    for (QWidget* p : m_paineis)
        if (!p->isHidden()) lista << p;
    return lista;
}

QSize TCaixaPaineis::sizeHint() const {
    return {m_tamanho.width(), OrganizaPaineis(width(), m_tamanho, int(visiveis().size())).alturaTotal};
}

void TCaixaPaineis::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    organiza();
}

void TCaixaPaineis::organiza() {
    const QList<QWidget*> paineis = visiveis();
    const TArranjoPaineis arranjo = OrganizaPaineis(width(), m_tamanho, int(paineis.size()));
    for (int i = 0; i < paineis.size(); ++i) paineis[i]->setGeometry(arranjo.paineis[i]);
    // Set only on a real change, since a new minimum height can trigger another resize and so
    // another call to this method.
    if (minimumHeight() != arranjo.alturaTotal) setMinimumHeight(arranjo.alturaTotal);
}

}  // namespace programador
