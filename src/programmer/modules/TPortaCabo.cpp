/*
 * Passes the chooser's steps on to the data module; a number of 0 or less fails without trying to
 * connect.
 */
#include "programmer/modules/TPortaCabo.h"

#include "link/TDM.h"
#include "link/TPortaSerial.h"

namespace programador {

void TPortaCabo::fecha() { m_dm.PortaSerial().Fecha(); }

void TPortaCabo::defineVelocidade(int bitsPorSegundo) { m_dm.VelocidadeCabo = bitsPorSegundo; }

bool TPortaCabo::abre() { return m_numero > 0 && m_dm.ConectaCabo(m_numero); }

}  // namespace programador
