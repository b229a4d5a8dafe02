/*
 * Runs the filter over the complete text at each validation, then either refuses it or writes the
 * filtered text back; no intermediate state is ever answered.
 */
#include "campos/gui/TValidadorFiltro.h"

#include "campos/FiltroTeclas.h"

namespace campos {

TValidadorFiltro::TValidadorFiltro(EFiltro filtro, QObject* parent) : QValidator(parent), m_filtro(filtro) {}

QValidator::State TValidadorFiltro::validate(QString& texto, int&) const {
    const auto aceito = Filtra(m_filtro, texto);
    if (!aceito) return Invalid;
    texto = *aceito;
    return Acceptable;
}

}  // namespace campos
