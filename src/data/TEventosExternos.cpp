/*
 * The fallback applies on reading only; the field itself stays empty.
 */
#include "data/TEventosExternos.h"

#include "data/TEvento.h"

namespace dados {

QString TEventosExternos::Descricao() const { return m_descricao.isEmpty() ? TEvento::DescricaoPadrao : m_descricao; }

}  // namespace dados
