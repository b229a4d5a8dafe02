/*
 * Makes a control visible, focuses it if it accepts focus, then points a timed balloon at it.
 */
#include "console/gui/BalaoDeErro.h"

#include <QApplication>
#include <QWidget>

#include "widgets/TBalao.h"

namespace console {

void MostrarErroComBallonHint(QWidget* controle, const QString& mensagem) {
    // Shown first, because a hidden widget cannot take focus immediately.
    controle->show();
    if (controle->focusPolicy() != Qt::NoFocus) controle->setFocus();
    widgets::TBalao::DaJanela(controle).mostra(controle, QApplication::applicationDisplayName(), mensagem,
                                               DuracaoBalaoMs);
}

}  // namespace console
