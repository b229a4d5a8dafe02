/*
 * Draws the user to one input widget; only a QLineEdit also has its text selected, so that typing
 * replaces the entry.
 */
#include "programmer/gui/AvisoCampo.h"

#include <QApplication>
#include <QLineEdit>

#include "widgets/TBalao.h"

namespace programador {

void AvisaCampo(QWidget* campo, const QString& texto) {
    campo->setFocus();
    if (auto* edicao = qobject_cast<QLineEdit*>(campo)) edicao->selectAll();
    QApplication::beep();
    widgets::TBalao::DaJanela(campo).mostra(campo, QGuiApplication::applicationDisplayName(), texto, kDuracaoBalaoMs);
}

}  // namespace programador
