/*
 * Ends the link of every editor, then watches until none is left or the time limit passes, and
 * runs the exit callback. `pede` starts the work once; `confere` finishes it, called directly at
 * first and then at each timer tick.
 */
#include "programmer/TPedidoTermino.h"

#include <utility>

#include "programmer/TEditoresEnlace.h"

namespace programador {

TPedidoTermino::TPedidoTermino(TEditoresEnlace& editores, std::function<void()> sair, const platform::Clock& clock,
                               QObject* parent)
    : QObject(parent), m_editores(editores), m_sair(std::move(sair)), m_clock(clock) {
    m_verificacao.setInterval(kVerificacaoMs);
    connect(&m_verificacao, &QTimer::timeout, this, &TPedidoTermino::confere);
}

void TPedidoTermino::pede() {
    if (m_pedido) return;
    m_pedido = true;
    m_inicio = m_clock.elapsedMs();
    // A copy: ending a link may change the list.
    const QList<IEditorEnlace*> editores = m_editores.Todos();
    for (IEditorEnlace* e : editores) e->TerminaEnlace(true, true);
    m_verificacao.start();
    confere();
}

bool TPedidoTermino::algumEnlace() const {
    for (IEditorEnlace* e : m_editores.Todos())
        if (e->Enlace()) return true;
    return false;
}

void TPedidoTermino::confere() {
    if (algumEnlace() && m_clock.elapsedMs() - m_inicio < kEsperaMaximaMs) return;
    m_verificacao.stop();
    // The callback is emptied before it runs, so a check re-entered from it finds nothing left to
    // call.
    if (m_sair) std::exchange(m_sair, {})();
}

}  // namespace programador
