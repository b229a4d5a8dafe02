#pragma once

#include <QByteArray>
#include <optional>

#include "platform/Clock.h"
#include "transmitter/TSoftwareCliente.h"

namespace tx {

// The heartbeat: its timer, kept as a deadline on the monotonic clock (the
// program arms a real timer from msAteProximoTick()), the count of heartbeats
// that went unanswered, and the heartbeat messages of the receiver formats.
class THeartBeat_serial {
public:
    explicit THeartBeat_serial(const platform::Clock& clock) : m_clock(clock) {}

    // Timer. It starts disabled; an interval of 0 never ticks.
    void reinicializaTmrHeartBeat();                 // enabled, a whole interval starts again
    void AtualizaTmrTempoHeartBeat(qint64 tempoMs);  // new interval, enabled, starts again
    qint64 intervalo() const { return m_intervalo; }
    bool ativo() const { return m_ativo; }
    std::optional<qint64> msAteProximoTick() const;  // none while the timer cannot tick
    bool tickDevido() const;

    // Count of unanswered heartbeats.
    qint64 contHeartBeatPerdidos() const { return m_perdidos; }
    void incContHeartBeatPerdidos() { ++m_perdidos; }
    void ZeraContHeartBeatPerdidos() { m_perdidos = 0; }
    bool estorouContHeartBeatPerdidos(const TSoftwareCliente& cliente) const {
        return cliente.NumTentativasParaIndicarFalha < m_perdidos;
    }

    // The heartbeat message of the format chosen in the settings; empty for a
    // format number that is not 0 to 3.
    static QByteArray Monta(const TSoftwareCliente& cliente);
    static QByteArray Surgard(const TSoftwareCliente& cliente);
    static QByteArray Ademco685(const TSoftwareCliente& cliente);
    static QByteArray MCDI(const TSoftwareCliente& cliente);
    static QByteArray CMPLUS();

private:
    const platform::Clock& m_clock;
    bool m_ativo = false;
    qint64 m_intervalo = 0;
    qint64 m_inicio = 0;  // elapsed ms at which the current interval started
    qint64 m_perdidos = 0;
};

}  // namespace tx
