/*
 * Repeats an attempt on a single-shot timer, waiting longer after each failure, until one
 * succeeds.
 */
#include "platform/TReconexao.h"

#include <algorithm>

namespace platform {

TReconexao::TReconexao(Tentativa tentativa, int primeiraMs, int maximaMs, QObject* parent)
    : QObject(parent), m_tentativa(std::move(tentativa)), m_primeiraMs(primeiraMs), m_maximaMs(maximaMs) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TReconexao::tenta);
}

bool TReconexao::Perdida() {
    // A loss reported again while waiting must not restart the wait.
    if (m_emFalta) return false;
    m_emFalta = true;
    m_esperaMs = m_primeiraMs;
    m_timer.start(m_esperaMs);
    return true;
}

void TReconexao::tenta() {
    if (m_tentativa()) {
        m_emFalta = false;
        emit voltou();
        return;
    }
    // With 1000 and 5000 the waits are 1000, 2000, 4000, 5000, 5000.
    m_esperaMs = std::min(m_esperaMs * 2, m_maximaMs);
    m_timer.start(m_esperaMs);
}

}  // namespace platform
