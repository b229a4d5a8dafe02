#pragma once

#include "link/IJanelasProgramador.h"

namespace enlace {

// What tells the block links of the two module editors apart.
struct TDescricaoOnLineModulo {
    const char* nome;
    TJanela editor;
    // Its start clears the progress window's failure mark.
    bool limpaFalhaAoIniciar;
};

inline constexpr TDescricaoOnLineModulo kOnLineReceptora{"OnLineReceptora", TJanela::EditorReceptora, false};
inline constexpr TDescricaoOnLineModulo kOnLineT520Eth{"OnLineT520Eth", TJanela::EditorT520Eth, true};

}  // namespace enlace
