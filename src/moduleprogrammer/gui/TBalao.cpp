/*
 * Shows a titled hint in a frameless tooltip window under a given widget. One single-shot timer
 * and an application-wide event filter both lead to hide(), and the same balloon is reused for
 * each message.
 */
#include "moduleprogrammer/gui/TBalao.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace t520 {

TBalao::TBalao(QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint), m_titulo(new QLabel(this)), m_texto(new QLabel(this)) {
    setObjectName("JvBalloonHint1");
    setFrameShape(QFrame::Box);
    setStyleSheet("QFrame#JvBalloonHint1 { background: #ffffe1; border: 1px solid #767676; }");
    auto* layout = new QVBoxLayout(this);
    QFont negrito = m_titulo->font();
    negrito.setBold(true);
    m_titulo->setFont(negrito);
    m_texto->setWordWrap(true);
    m_texto->setMaximumWidth(360);
    layout->addWidget(m_titulo);
    layout->addWidget(m_texto);
    m_tempo.setSingleShot(true);
    connect(&m_tempo, &QTimer::timeout, this, &QWidget::hide);
    qApp->installEventFilter(this);
}

void TBalao::mostra(QWidget* alvo, const QString& titulo, const QString& texto, int duracaoMs) {
    m_titulo->setText(titulo);
    m_texto->setText(texto);
    adjustSize();
    // The balloon is a top-level window, so it needs screen coordinates: the middle of the
    // target's bottom edge.
    move(alvo->mapToGlobal(QPoint(alvo->width() / 2, alvo->height())));
    show();
    // Starting a running timer restarts it, so a new message gets its full time.
    m_tempo.start(duracaoMs);
}

QString TBalao::texto() const { return isVisible() ? m_texto->text() : QString(); }

bool TBalao::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && isVisible()) hide();
    // The press is not consumed and still reaches the widget clicked.
    return false;
}

}  // namespace t520
