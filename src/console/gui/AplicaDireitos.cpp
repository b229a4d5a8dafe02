/*
 * Sets the enabled state of actions and widgets at any depth below a root object, matching them by
 * object name.
 */
#include "console/gui/AplicaDireitos.h"

#include <QAction>
#include <QWidget>

namespace console {

void AplicaDireitos(QObject& raiz, const QHash<QString, bool>& controles) {
    for (auto it = controles.begin(); it != controles.end(); ++it) {
        // Objects sharing a name all change; an unmatched name does nothing.
        for (QAction* acao : raiz.findChildren<QAction*>(it.key())) acao->setEnabled(it.value());
        for (QWidget* controle : raiz.findChildren<QWidget*>(it.key())) controle->setEnabled(it.value());
    }
}

}  // namespace console
