#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;

namespace t520 {

// A balloon hint: a small frame with a title and a text below a control. It
// hides after its time or at the next mouse-button press anywhere.
class TBalao : public QFrame {
    Q_OBJECT
public:
    explicit TBalao(QWidget* parent = nullptr);

    void mostra(QWidget* alvo, const QString& titulo, const QString& texto, int duracaoMs);
    QString texto() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_titulo;
    QLabel* m_texto;
    QTimer m_tempo;
};

}  // namespace t520
