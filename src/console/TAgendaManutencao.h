#pragma once

#include <QDateTime>
#include <optional>

#include "data/TConfiguracoes.h"
#include "platform/Clock.h"

namespace console {

// When the scheduled maintenance is due: at the time of day
// HORARIO_PRIMEI_MANT on the first day marked in DIAS_MANT (Sunday first)
// after the reference, which is the console's start and then the last
// scheduled run. Only while HABILITA_MANUTENCAO is on. A tick that comes late
// (the machine slept) still finds it due.
class TAgendaManutencao {
public:
    explicit TAgendaManutencao(const platform::Clock& relogio) : m_relogio(relogio), m_referencia(relogio.now()) {}

    // Due now; when it is, the reference becomes now.
    bool Vencida(const dados::TConfiguracoes& config);
    // The next due moment; none when no day is marked or it is switched off.
    std::optional<QDateTime> Proxima(const dados::TConfiguracoes& config) const;

private:
    const platform::Clock& m_relogio;
    QDateTime m_referencia;
};

}  // namespace console
