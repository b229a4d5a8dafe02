#pragma once

#include <QtGlobal>

namespace programador {

// How a zone's type leaves its attribute boxes (by bit) and its sensitivity
// list: disabled boxes are also struck out; their ticks stay.
struct TAparenciaZona {
    quint16 desabilitados = 0;
    bool sensibilidade = true;
    bool operator==(const TAparenciaZona&) const = default;
};

TAparenciaZona AparenciaZona(int tipo);

}  // namespace programador
