#pragma once

#include <span>

namespace campos {

// What the gates of a field look at: the product being edited, the firmware
// version byte of the loaded image and the product of the stored client row.
struct TEstadoPortoes {
    int produto = 0;
    int versao = 0;
    int produtoArmazenado = 0;
};

// One condition under which a field, a list item or a check box is present:
// the product is one of `produtos` (any product when empty), the version byte
// lies in versaoMinima..versaoMaxima, and with `mesmoProdutoArmazenado` the
// stored row's product equals the product.
struct TPortao {
    std::span<const int> produtos = {};
    int versaoMinima = 0x00;
    int versaoMaxima = 0xFF;
    bool mesmoProdutoArmazenado = false;

    bool aberto(const TEstadoPortoes& estado) const;
};

// A list of gates opens when any of them does; an empty list is always open.
bool Aberto(std::span<const TPortao> portoes, const TEstadoPortoes& estado);

}  // namespace campos
