#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace bench {

// Measures how free the window's thread is: a 5 ms timer counts every delay
// beyond its period as time the thread was held; a click posted to a widget
// every 250 ms, as the window system delivers one, is answered when the
// widget receives it, and the wait is its latency.
class SondaJanela : public QObject {
public:
    static constexpr int PeriodoMs = 5;
    static constexpr int IntervaloCliquesMs = 250;

    explicit SondaJanela(QWidget& alvo);

    void Inicia();
    void Para();
    double FracaoLivre() const;  // 0 to 1
    QList<double> LatenciasMs() const { return m_latencias; }
    double MaiorRetencaoMs() const { return m_maiorRetencaoNs / 1e6; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void tique();
    void clica();

    QPointer<QWidget> m_alvo;
    QTimer m_tique;
    QTimer m_clique;
    QElapsedTimer m_relogio;
    qint64 m_ultimoNs = 0;
    qint64 m_retidoNs = 0;
    qint64 m_maiorRetencaoNs = 0;
    qint64 m_totalNs = 0;
    qint64 m_cliqueNs = -1;  // when the click waiting for its answer was posted
    QList<double> m_latencias;
};

}  // namespace bench
