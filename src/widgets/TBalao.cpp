/*
 * Shows a titled balloon beside a widget, placed within the screen, until its time runs out or the
 * user clicks or presses a key. DaJanela keeps one balloon per window and reuses it, so a new
 * message replaces the text and restarts the time.
 */
#include "widgets/TBalao.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace widgets {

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
    // Installed on the application, so a click or key in any of its windows reaches the filter.
    qApp->installEventFilter(this);
}

TBalao& TBalao::DaJanela(QWidget* alvo) {
    QWidget* janela = alvo->window();
    // Direct children only, so a balloon belonging to a nested dialog is not taken for this
    // window's.
    auto* balao = janela->findChild<TBalao*>(QString(), Qt::FindDirectChildrenOnly);
    return balao ? *balao : *new TBalao(janela);
}

void TBalao::mostra(QWidget* alvo, const QString& titulo, const QString& texto, int duracaoMs) {
    m_titulo->setText(titulo);
    m_texto->setText(texto);
    // Must follow the new texts and precede the placement, which uses the resulting size.
    adjustSize();
    const QRect area(alvo->mapToGlobal(QPoint(0, 0)), alvo->size());
    move(Posicao(area, size(), alvo->screen()->availableGeometry()));
    show();
    m_tempo.start(duracaoMs);
}

QPoint TBalao::Posicao(const QRect& alvo, const QSize& balao, const QRect& tela) {
    QPoint p(alvo.left() + alvo.width() / 2, alvo.bottom() + 1);
    // On a screen 1080 high, a target with top 1040 and height 30 puts p at 1070. A balloon of 50
    // would end at 1120, so it moves above, to 990.
    if (p.y() + balao.height() > tela.bottom() + 1) p.setY(alvo.top() - balao.height());
    // The inner qMax keeps the upper limit from falling below the lower one when the balloon is
    // larger than the screen; its left or top edge then wins.
    p.setX(qBound(tela.left(), p.x(), qMax(tela.left(), tela.right() + 1 - balao.width())));
    p.setY(qBound(tela.top(), p.y(), qMax(tela.top(), tela.bottom() + 1 - balao.height())));
    return p;
}

QString TBalao::texto() const { return isVisible() ? m_texto->text() : QString(); }

QString TBalao::titulo() const { return isVisible() ? m_titulo->text() : QString(); }

bool TBalao::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type tipo = event->type();
    if ((tipo == QEvent::MouseButtonPress || tipo == QEvent::KeyPress) && isVisible()) hide();
    // The event is only observed: false lets it go on to its target.
    return false;
}

}  // namespace widgets
