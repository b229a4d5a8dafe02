#include "console/gui/BalaoDeErro.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

namespace console {

void MostrarErroComBallonHint(QWidget* controle, const QString& mensagem) {
    controle->show();
    if (controle->focusPolicy() != Qt::NoFocus) controle->setFocus();
    const QString texto =
        "<b>" + QApplication::applicationDisplayName().toHtmlEscaped() + "</b><br>" + mensagem.toHtmlEscaped();
    QToolTip::showText(controle->mapToGlobal(QPoint(0, controle->height())), texto, controle, {}, DuracaoBalaoMs);
}

}  // namespace console
