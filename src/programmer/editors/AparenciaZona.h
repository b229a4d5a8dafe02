#pragma once

#include <QtGlobal>
#include <span>

namespace programador {

// How a zone's type leaves its attribute boxes (by bit) and its sensitivity
// list: disabled boxes are also struck out; their ticks stay.
struct TAparenciaZona {
    quint16 desabilitados = 0;
    bool sensibilidade = true;
    bool operator==(const TAparenciaZona&) const = default;
};

// A zone type code and how it leaves the zone's boxes.
struct TAparenciaTipo {
    int tipo;
    TAparenciaZona aparencia;
};

// The row of `tipo` in a member's table; a type not listed leaves every box enabled.
TAparenciaZona AparenciaZona(std::span<const TAparenciaTipo> tabela, int tipo);

}  // namespace programador
