/*
 * Sends the hand-given output commands and status requests to the window, and switches the
 * periodic request off when automatic mode comes on and on when it goes.
 */
#include "moduleprogrammer/TTesteManual.h"

namespace t520 {

TTesteManual::TTesteManual(IJanelaTeste& janela, int intervaloMs, QObject* parent) : QObject(parent), m_janela(janela) {
    m_timer1.setInterval(intervaloMs);
    connect(&m_timer1, &QTimer::timeout, this, &TTesteManual::atualizar);
}

void TTesteManual::aoMostrar() {
    atualizar();
    ChkBoxModoAutoClick(true);
}

// "Atualizar automaticamente" takes the opposite tick of automatic mode.
void TTesteManual::ChkBoxModoAutoClick(bool marcado) {
    // Taken before m_modoAuto changes, so that only going from on to off emits
    // saiuDoModoAutomatico.
    const bool saiu = m_modoAuto && !marcado;
    m_modoAuto = marcado;
    CheckBox1Click(!marcado);
    if (saiu) emit saiuDoModoAutomatico();
}

void TTesteManual::CheckBox1Click(bool marcado) {
    m_atualizarAuto = marcado;
    if (marcado)
        m_timer1.start();
    else
        m_timer1.stop();
    emit mudou();
}

}  // namespace t520
