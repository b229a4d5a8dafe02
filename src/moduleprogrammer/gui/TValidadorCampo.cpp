/*
 * Corrects the input in place instead of refusing it, so the text is Acceptable after every call.
 */
#include "moduleprogrammer/gui/TValidadorCampo.h"

#include <algorithm>

#include "moduleprogrammer/RegrasDeCampo.h"

namespace t520 {

QValidator::State TValidadorCampo::validate(QString& input, int& pos) const {
    const QString filtrado = filtraTexto(m_filtro, input);
    // The cursor moves left by the number of dropped characters: "1a2" filtered to "12" takes
    // position 3 to 2.
    pos = std::clamp(pos - int(input.size() - filtrado.size()), 0, int(filtrado.size()));
    input = filtrado;
    return Acceptable;
}

}  // namespace t520
