#include "console/TAgendaManutencao.h"

namespace console {

namespace {

constexpr int DiasDaSemana = 7;

// DIAS_MANT's character for the day: Sunday is the first.
bool DiaMarcado(const QString& dias, const QDate& dia) {
    const int indice = dia.dayOfWeek() % DiasDaSemana;
    return indice < dias.size() && dias[indice] == QLatin1Char('T');
}

}  // namespace

std::optional<QDateTime> TAgendaManutencao::Proxima(const dados::TConfiguracoes& config) const {
    if (!config.Habilita_Manutencao()) return std::nullopt;
    const QTime hora = config.Horario_Primei_Mant().time();
    // The reference's own day, then a whole week on: that weekday again.
    for (int d = 0; d <= DiasDaSemana; ++d) {
        const QDate dia = m_referencia.date().addDays(d);
        const QDateTime momento(dia, hora);
        if (DiaMarcado(config.Dias_Mant(), dia) && momento > m_referencia) return momento;
    }
    return std::nullopt;
}

bool TAgendaManutencao::Vencida(const dados::TConfiguracoes& config) {
    const std::optional<QDateTime> proxima = Proxima(config);
    const QDateTime agora = m_relogio.now();
    if (!proxima || agora < *proxima) return false;
    m_referencia = agora;
    return true;
}

}  // namespace console
