/*
 * Dims the screen behind a wait, keeping the picture and label centred through resizeEvent
 * whenever the window's size changes.
 */
#include "programmer/gui/TfrmSubModal.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace programador {

TfrmSubModal::TfrmSubModal(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool),
      m_figura(new QLabel(this)),
      m_rotulo(new QLabel("Aguarde ...", this)) {
    setObjectName("TfrmSubModal");
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::black));
    setWindowOpacity(100.0 / 255.0);
    m_figura->setFixedSize(64, 64);
    m_figura->hide();
    m_rotulo->hide();
    if (QScreen* tela = QGuiApplication::primaryScreen()) setGeometry(tela->availableGeometry());
}

void TfrmSubModal::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At 1920 by 1040 the 64-pixel picture goes to (928, 488) and the label's top to 544.
    // adjustSize comes first because the label's centring uses its width.
    m_figura->move((width() - m_figura->width()) / 2, (height() - m_figura->height()) / 2);
    m_rotulo->adjustSize();
    m_rotulo->move((width() - m_rotulo->width()) / 2 + 5, m_figura->y() + 56);
}

}  // namespace programador
