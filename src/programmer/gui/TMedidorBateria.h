#pragma once

#include <QWidget>

namespace programador {

// The battery gauge: a bar that grows upward from the bottom. Its height is
// the status display's: 2 (or any positive value) is empty, -f a bar of f of
// the 69 pixels of a full range, and the above-range heights (-69 and below)
// a full bar; the bar is scaled to the widget's height.
class TMedidorBateria : public QWidget {
    Q_OBJECT
public:
    explicit TMedidorBateria(QWidget* parent = nullptr);

    void defineAltura(int altura);
    int altura() const { return m_altura; }
    // The part of the widget the bar fills, 0 to 1.
    double fracao() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_altura = 2;
};

}  // namespace programador
