/*
 * Filters wheel events for the whole application and turns those over one window's scroll boxes
 * into scroll bar movement.
 */
#include "console/gui/TRolagemRoda.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace console {

namespace {

constexpr int VezesLinhasDaRoda = 5;

QScrollArea* CaixaDeRolagem(QWidget* controle) {
    for (QWidget* w = controle; w; w = w->parentWidget())
        if (auto* caixa = qobject_cast<QScrollArea*>(w)) return caixa;
    return nullptr;
}

}  // namespace

TRolagemRoda::TRolagemRoda(QWidget* janela) : QObject(janela), m_janela(janela) {
    qApp->installEventFilter(this);
}

bool TRolagemRoda::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::Wheel || !objeto->isWidgetType()) return false;
    auto* controle = static_cast<QWidget*>(objeto);
    // The filter sees every window's events, so other windows are let through here.
    if (controle->window() != m_janela) return false;
    QScrollArea* caixa = CaixaDeRolagem(controle);
    if (!caixa) return false;
    const auto* roda = static_cast<QWheelEvent*>(evento);
    const bool deLado = roda->modifiers().testFlag(Qt::ShiftModifier);
    QScrollBar* barra = deLado ? caixa->horizontalScrollBar() : caixa->verticalScrollBar();
    const QPoint angulo = roda->angleDelta();
    // Some platforms report a turn with Shift held on the x axis.
    const int delta = angulo.y() != 0 ? angulo.y() : angulo.x();
    const int linhas = VezesLinhasDaRoda * QApplication::wheelScrollLines();
    // Only the direction counts, not the size of the turn. With 3 system lines and a single step
    // of 20, one event moves 5 * 3 * 20 = 300; setValue stops at the ends.
    barra->setValue(barra->value() + (delta < 0 ? linhas : -linhas) * barra->singleStep());
    return true;
}

}  // namespace console
