/*
 * Closes the data module's port and the editor's own, and reopens only the latter, with RTS set
 * before the opening.
 */
#include "programmer/modules/TPortaCaboLK70.h"

#include "link/TDM.h"
#include "link/TPortaSerial.h"
#include "programmer/modules/TEnlaceCaboLK70.h"

namespace programador {

void TPortaCaboLK70::fecha() {
    m_dm.PortaSerial().Fecha();
    m_porta.Fecha();
}

bool TPortaCaboLK70::abre() {
    m_porta.DefineRTS(true);
    return m_porta.Abre(m_numero, TEnlaceCaboLK70::kVelocidade);
}

}  // namespace programador
