/*
 * Rewrites tool tips in place through FormataHint, for one window and its whole widget tree.
 */
#include "link/gui/FormataHints.h"

#include <QWidget>

#include "link/FormataHint.h"

namespace enlace {

void FormataHints(QWidget* janela) {
    QList<QWidget*> widgets = janela->findChildren<QWidget*>();
    // findChildren returns descendants only.
    widgets.prepend(janela);
    for (QWidget* w : widgets)
        if (!w->toolTip().isEmpty()) w->setToolTip(FormataHint(w->toolTip()));
}

}  // namespace enlace
