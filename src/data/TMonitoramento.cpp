/*
 * Checks the receiver number and group for emptiness before storing them.
 */
#include "data/TMonitoramento.h"

#include "data/TmtCheck.h"

namespace dados {

void TMonitoramento::setNum_receptora(const QString& valor) {
    TmtCheck::IsNotEmpty(valor, "Num_receptora", "TMonitoramento.SetNum_receptora");
    // The check comes first because padding would turn an empty text into "00". "7" becomes "07"
    // and "123" becomes "12".
    m_numReceptora.define(valor.rightJustified(2, QLatin1Char('0'), true));
}

void TMonitoramento::setGrupo_receptora(const QString& valor) {
    TmtCheck::IsNotEmpty(valor, "Grupo_receptora", "TMonitoramento.SetGrupo_receptora");
    m_grupoReceptora.define(valor);
}

}  // namespace dados
