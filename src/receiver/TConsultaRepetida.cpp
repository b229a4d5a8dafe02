/*
 * Folds repeats of one query into a count; the minute runs from the first, so repeats never extend
 * it.
 */
#include "receiver/TConsultaRepetida.h"

#include <utility>

namespace rx {

TConsultaRepetida::TRegistro TConsultaRepetida::Registrar(const QByteArray& dados, bool consulta, qint64 agoraMs) {
    if (consulta && dados == m_consulta && agoraMs - m_inicioMs < kMinutoMs) {
        ++m_vezes;
        return {false, std::nullopt};
    }
    // Toma must run before m_consulta changes, since it reports the earlier query.
    TRegistro registro{true, Toma()};
    m_consulta = consulta ? dados : QByteArray();
    m_inicioMs = agoraMs;
    return registro;
}

std::optional<TConsultaRepetida::TRepeticoes> TConsultaRepetida::Toma() {
    if (m_vezes == 0) return std::nullopt;
    return TRepeticoes{m_consulta, std::exchange(m_vezes, 0)};
}

}  // namespace rx
