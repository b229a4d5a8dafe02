#pragma once

#include "platform/Clock.h"

namespace rx {

// A clock whose elapsed time runs a whole number of times faster than
// another's; its wall-clock time is the other's. Tests use it to count the
// devices' keep-alive minutes in seconds.
class TRelogioEscalado : public platform::Clock {
public:
    TRelogioEscalado(const platform::Clock& base, int escala) : m_base(base), m_escala(escala < 1 ? 1 : escala) {}
    qint64 elapsedMs() const override { return m_base.elapsedMs() * m_escala; }
    QDateTime now() const override { return m_base.now(); }

private:
    const platform::Clock& m_base;
    qint64 m_escala;
};

}  // namespace rx
