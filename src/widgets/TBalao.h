#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;

namespace widgets {

// A balloon hint: a small frame with a title and a text below a control. It
// hides after its time or at the next key press or mouse-button press
// anywhere in the program.
class TBalao : public QFrame {
    Q_OBJECT
public:
    explicit TBalao(QWidget* parent = nullptr);

    // The balloon of alvo's window, made when the window has none yet.
    static TBalao& DaJanela(QWidget* alvo);

    void mostra(QWidget* alvo, const QString& titulo, const QString& texto, int duracaoMs);
    // Where a balloon of that size shows for a control at alvo (both in
    // screen coordinates): below the control from its middle, or above it
    // where the screen ends below, moved left or right as far as needed to
    // stay inside the screen's area.
    static QPoint Posicao(const QRect& alvo, const QSize& balao, const QRect& tela);
    // The text while the balloon shows; empty when hidden.
    QString texto() const;
    QString titulo() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_titulo;
    QLabel* m_texto;
    QTimer m_tempo;
};

}  // namespace widgets
