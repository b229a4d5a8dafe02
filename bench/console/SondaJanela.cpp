/*
 * Samples how long the watched widget's thread is kept from its event loop. Inicia clears the
 * figures and starts two timers that run on that same loop, so whatever blocks it delays them too.
 * One timer adds up its own lateness; the other posts clicks, which the event filter times on
 * arrival. Para fixes the total time that FracaoLivre divides by, so the fraction reads 0 until
 * then.
 */
#include "SondaJanela.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>

namespace bench {

SondaJanela::SondaJanela(QWidget& alvo) : m_alvo(&alvo) {
    m_tique.setTimerType(Qt::PreciseTimer);
    m_tique.setInterval(PeriodoMs);
    m_clique.setInterval(IntervaloCliquesMs);
    connect(&m_tique, &QTimer::timeout, this, &SondaJanela::tique);
    connect(&m_clique, &QTimer::timeout, this, &SondaJanela::clica);
    alvo.installEventFilter(this);
}

void SondaJanela::Inicia() {
    m_relogio.start();
    m_ultimoNs = 0;
    m_retidoNs = m_maiorRetencaoNs = m_totalNs = 0;
    m_cliqueNs = -1;
    m_latencias.clear();
    m_tique.start();
    m_clique.start();
}

void SondaJanela::Para() {
    m_tique.stop();
    m_clique.stop();
    m_totalNs = m_relogio.nsecsElapsed();
}

double SondaJanela::FracaoLivre() const { return m_totalNs > 0 ? 1.0 - double(m_retidoNs) / double(m_totalNs) : 0.0; }

void SondaJanela::tique() {
    const qint64 agora = m_relogio.nsecsElapsed();
    // Ticks 12 ms apart count 7 ms as held; a tick that comes early counts 0, not a negative time.
    const qint64 retido = std::max<qint64>(0, agora - m_ultimoNs - qint64(PeriodoMs) * 1000000);
    m_retidoNs += retido;
    m_maiorRetencaoNs = std::max(m_maiorRetencaoNs, retido);
    m_ultimoNs = agora;
}

// One click at a time: the next waits until the last one was answered.
void SondaJanela::clica() {
    if (m_cliqueNs >= 0 || !m_alvo) return;
    m_cliqueNs = m_relogio.nsecsElapsed();
    const QPointF ponto(2, 2);
    // Posted, not sent: the click waits behind the events already queued, and Qt deletes it after
    // delivery.
    QApplication::postEvent(m_alvo, new QMouseEvent(QEvent::MouseButtonPress, ponto, m_alvo->mapToGlobal(ponto),
                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QApplication::postEvent(m_alvo, new QMouseEvent(QEvent::MouseButtonRelease, ponto, m_alvo->mapToGlobal(ponto),
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

bool SondaJanela::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_alvo && evento->type() == QEvent::MouseButtonPress && m_cliqueNs >= 0) {
        m_latencias << (m_relogio.nsecsElapsed() - m_cliqueNs) / 1e6;
        m_cliqueNs = -1;
    }
    // The base filter lets the event through, so the widget still handles the click.
    return QObject::eventFilter(objeto, evento);
}

}  // namespace bench
