/*
 * Covers the primary screen with a dimmed window for as long as a dialog runs.
 */
#include "console/gui/TfrmSubModal.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace console {

TfrmSubModal::TfrmSubModal(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool) {
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::black);
    setPalette(paleta);
    setWindowOpacity(Opacidade);
    if (const QScreen* tela = QGuiApplication::primaryScreen()) setGeometry(tela->availableGeometry());
}

bool TfrmSubModal::Execute(QDialog& dialogo) {
    show();
    dialogo.raise();
    // exec() returns only when the dialog has ended, so the backdrop stays up until then and is
    // hidden for either result.
    const bool ok = dialogo.exec() == QDialog::Accepted;
    hide();
    return ok;
}

}  // namespace console
