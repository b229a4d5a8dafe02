/*
 * Runs the stored shut-down steps once, passing over steps never set and threads already
 * destroyed.
 */
#include "programmer/TEncerramento.h"

namespace programador {

void TEncerramento::Executa() {
    if (m_executado) return;
    // Set before the first step, so a step that calls Executa again returns at once.
    m_executado = true;
    executa(m_paraRelay);
    for (const Passo& p : m_paraEnlaces) executa(p);
    for (const QPointer<QThread>& t : m_threads) {
        if (!t) continue;
        t->requestInterruption();
        t->quit();
        if (!t->wait(kEsperaThreadMs) && m_registra)
            m_registra("a worker thread did not end within " + QString::number(kEsperaThreadMs) + " ms");
    }
    executa(m_gravaConfig);
    executa(m_fechaBanco);
}

}  // namespace programador
