/*
 * Turns a termination signal into one call of sair, trying again by timer while a modal dialog is
 * open or ocupado answers true.
 */
#include "console/gui/TEncerramentoPedido.h"

#include <QApplication>
#include <QWidget>

namespace console {

TEncerramentoPedido::TEncerramentoPedido(std::function<bool()> ocupado, std::function<void()> sair, QObject* parent)
    : QObject(parent), m_ocupado(std::move(ocupado)), m_sair(std::move(sair)) {
    m_novaTentativa.setSingleShot(true);
    m_novaTentativa.setInterval(NovaTentativaMs);
    connect(&m_novaTentativa, &QTimer::timeout, this, &TEncerramentoPedido::tenta);
    connect(&m_sinal, &platform::TerminationSignal::requested, this, &TEncerramentoPedido::tenta);
}

void TEncerramentoPedido::tenta() {
    if (m_atendido) return;
    if (QWidget* dialogo = QApplication::activeModalWidget()) {
        dialogo->close();  // as by its cancel button
        // The dialog may refuse to close or uncover another one, so everything is checked again
        // later.
        m_novaTentativa.start();
        return;
    }
    if (m_ocupado()) {
        m_novaTentativa.start();
        return;
    }
    // Set before m_sair, so that a signal arriving while it runs does nothing.
    m_atendido = true;
    m_sair();
}

}  // namespace console
