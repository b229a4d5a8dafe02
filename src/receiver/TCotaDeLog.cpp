/*
 * Meters bytes per minute: a minute opens at the first Registrar after the previous one closed, so
 * FimDoMinuto must be asked first.
 */
#include "receiver/TCotaDeLog.h"

#include <algorithm>
#include <utility>

namespace rx {

qint64 TCotaDeLog::FimDoMinuto(qint64 nowMs) {
    if (m_inicioMs < 0 || nowMs - m_inicioMs < kMinutoMs) return 0;
    m_inicioMs = -1;
    m_registrados = 0;
    return TomaOmitidos();
}

qsizetype TCotaDeLog::Registrar(qsizetype tamanho, qint64 nowMs) {
    if (m_inicioMs < 0) m_inicioMs = nowMs;
    // With 4000 bytes already written this minute, a read of 200 gives 96 written and 104 omitted.
    const qsizetype escritos = std::min<qsizetype>(tamanho, kBytesPorMinuto - m_registrados);
    m_registrados += static_cast<qint32>(escritos);
    m_omitidos += tamanho - escritos;
    return escritos;
}

qint64 TCotaDeLog::TomaOmitidos() { return std::exchange(m_omitidos, 0); }

}  // namespace rx
