/*
 * Opens the serial port with the stored number and speed; a number of zero or less fails without
 * trying the port.
 */
#include "programmer/editors/gui/TPortaCabo.h"

#include "link/TPortaSerial.h"

namespace programador {

void TPortaCabo::fecha() { m_porta.Fecha(); }

bool TPortaCabo::abre() { return m_numero > 0 && m_porta.Abre(m_numero, m_velocidade); }

}  // namespace programador
