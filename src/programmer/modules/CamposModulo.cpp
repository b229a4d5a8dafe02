#include "programmer/modules/CamposModulo.h"

#include "programmer/modules/TEditorModulo.h"

namespace programador::campomodulo {

void EscondeMACVazio(TEditorModulo& editor) {
    if (editor.Texto("lblMAC") == QLatin1String("FF - FF - FF - FF - FF - FF"))
        editor.Motor().mostraValor("lblMAC", QString());
}

}  // namespace programador::campomodulo
