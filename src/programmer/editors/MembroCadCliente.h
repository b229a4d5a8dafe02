#pragma once

#include "programmer/editors/TMembro147.h"

namespace programador {

// What the shared window frame and the button state take of the 70-block
// editor for a product: its connect menu (product 6 has no telephone line:
// the serial cable only), its events page and the blocks "Enviar tudo"
// waits for (0-63).
const TMembro147& MembroCadCliente(int produto);

}  // namespace programador
