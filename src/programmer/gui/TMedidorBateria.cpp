/*
 * Turns the status display's heights into a filled fraction and paints it as a green bar inside a
 * one-pixel frame, asking for a repaint when the height changes.
 */
#include "programmer/gui/TMedidorBateria.h"

#include <QPainter>
#include <algorithm>

namespace programador {

namespace {
constexpr int kCheio = 69;
}

TMedidorBateria::TMedidorBateria(QWidget* parent) : QWidget(parent) {}

void TMedidorBateria::defineAltura(int altura) {
    if (altura == m_altura) return;
    m_altura = altura;
    update();
}

double TMedidorBateria::fracao() const { return std::clamp(-m_altura, 0, kCheio) / double(kCheio); }

void TMedidorBateria::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // Rounded to the nearest pixel: -23 in a widget 102 high fills 23/69 of 100, 33 pixels.
    const int barra = int(fracao() * (height() - 2) + 0.5);
    p.fillRect(QRect(1, height() - 1 - barra, width() - 2, barra), QColor(46, 160, 67));
}

}  // namespace programador
