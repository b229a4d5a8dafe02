/*
 * Dims the primary screen behind a dialog: Execute shows the black window, raises the dialog over
 * it, blocks in the dialog's own event loop and hides the window again before returning the
 * result.
 */
#include "widgets/TfrmSubModal.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace widgets {

TfrmSubModal::TfrmSubModal(QWidget* parent, double opacidade) : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool) {
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::black);
    setPalette(paleta);
    setWindowOpacity(opacidade);
    if (const QScreen* tela = QGuiApplication::primaryScreen()) setGeometry(tela->availableGeometry());
}

bool TfrmSubModal::Execute(QDialog& dialogo) {
    show();
    dialogo.raise();
    const bool ok = dialogo.exec() == QDialog::Accepted;
    hide();
    return ok;
}

}  // namespace widgets
