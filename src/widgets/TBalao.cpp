#include "widgets/TBalao.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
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
    qApp->installEventFilter(this);
}

TBalao& TBalao::DaJanela(QWidget* alvo) {
    QWidget* janela = alvo->window();
    auto* balao = janela->findChild<TBalao*>(QString(), Qt::FindDirectChildrenOnly);
    return balao ? *balao : *new TBalao(janela);
}

void TBalao::mostra(QWidget* alvo, const QString& titulo, const QString& texto, int duracaoMs) {
    m_titulo->setText(titulo);
    m_texto->setText(texto);
    adjustSize();
    move(alvo->mapToGlobal(QPoint(alvo->width() / 2, alvo->height())));
    show();
    m_tempo.start(duracaoMs);
}

QString TBalao::texto() const { return isVisible() ? m_texto->text() : QString(); }

QString TBalao::titulo() const { return isVisible() ? m_titulo->text() : QString(); }

bool TBalao::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type tipo = event->type();
    if ((tipo == QEvent::MouseButtonPress || tipo == QEvent::KeyPress) && isVisible()) hide();
    return false;
}

}  // namespace widgets
