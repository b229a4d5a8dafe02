#pragma once

#include <QtGlobal>

#include "platform/Clock.h"

namespace console {

// A repeating period measured on a clock, so that tests step it: Vencido()
// answers true once each time a whole period has passed since the last true
// (or since the start), and the next period starts then.
class TTemporizadorRelogio {
public:
    TTemporizadorRelogio(const platform::Clock& relogio, qint64 intervaloMs)
        : m_relogio(relogio), m_intervaloMs(intervaloMs), m_inicio(relogio.elapsedMs()) {}

    bool Vencido() {
        const qint64 agora = m_relogio.elapsedMs();
        if (agora - m_inicio < m_intervaloMs) return false;
        m_inicio = agora;
        return true;
    }

private:
    const platform::Clock& m_relogio;
    qint64 m_intervaloMs;
    qint64 m_inicio;
};

}  // namespace console
