/*
 * Keeps the heartbeat timer as a start time and an interval measured against the injected clock,
 * and builds the heartbeat message of each receiver format. Nothing fires here by itself: the
 * caller asks how long is left or whether the tick is due, and a due tick stays due until a
 * restart moves the start time.
 */
#include "transmitter/THeartBeat_serial.h"

#include <algorithm>

#include "transmitter/TProtocoloDeComunicacao.h"

namespace tx {

void THeartBeat_serial::reinicializaTmrHeartBeat() {
    m_ativo = true;
    m_inicio = m_clock.elapsedMs();
}

void THeartBeat_serial::AtualizaTmrTempoHeartBeat(qint64 tempoMs) {
    m_intervalo = tempoMs;
    reinicializaTmrHeartBeat();
}

std::optional<qint64> THeartBeat_serial::msAteProximoTick() const {
    if (!m_ativo || m_intervalo <= 0) return std::nullopt;
    // Clamped at 0 once overdue. Started at 1000 with an interval of 5000, it gives 2000 at 4000
    // and 0 from 6000 on.
    return std::max<qint64>(0, m_inicio + m_intervalo - m_clock.elapsedMs());
}

bool THeartBeat_serial::tickDevido() const {
    const std::optional<qint64> falta = msAteProximoTick();
    return falta && *falta == 0;
}

QByteArray THeartBeat_serial::Surgard(const TSoftwareCliente& cliente) {
    return '1' + cliente.NumReceptor + cliente.NumLinha + QByteArray(11, ' ') + '@' + QByteArray(4, ' ') + char(0x14);
}

QByteArray THeartBeat_serial::Ademco685(const TSoftwareCliente& cliente) {
    QByteArray q;
    q += char(0x0A);
    q += TProtocoloDeComunicacao::receptorUmDigito(cliente);
    q += cliente.NumLinha;
    q += " OKAY @";
    q += char(0x0D);
    return q;
}

QByteArray THeartBeat_serial::MCDI(const TSoftwareCliente& cliente) { return Ademco685(cliente); }

QByteArray THeartBeat_serial::CMPLUS() { return QByteArrayLiteral("'$50000181602000000000C"); }

QByteArray THeartBeat_serial::Monta(const TSoftwareCliente& cliente) {
    switch (cliente.ProtocoloSelecionado) {
        case pcSurgard: return Surgard(cliente);
        case pcAdemco685: return Ademco685(cliente);
        case pcMCDI: return MCDI(cliente);
        case pcCMPLUS: return CMPLUS();
        default: return {};
    }
}

}  // namespace tx
