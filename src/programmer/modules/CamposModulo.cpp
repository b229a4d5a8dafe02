/*
 * Blanks the MAC and IMEI labels by testing their current text, so it must run after they are
 * filled.
 */
#include "programmer/modules/CamposModulo.h"

#include "programmer/modules/TEditorModulo.h"

namespace programador::campomodulo {

void EscondeIdentidadeVazia(TEditorModulo& editor) {
    if (editor.Texto("lblMAC") == QLatin1String("FF - FF - FF - FF - FF - FF"))
        editor.Motor().mostraValor("lblMAC", QString());
    const QString imei = editor.Texto("lblIMEI");
    // An empty text would also pass the count, as 0 equals 0, so it is excluded.
    if (!imei.isEmpty() && imei.count(QChar(0xFF)) == imei.size()) editor.Motor().mostraValor("lblIMEI", QString());
}

}  // namespace programador::campomodulo
