#pragma once

#include <span>

#include "campos/TPortao.h"

namespace programador {

// A field shown on a sub-page or in a panel: the field table's row name (the
// pattern of a repeated row, every item shown; or one item's own name) and
// the caption beside its widget. A group of
// check boxes takes the caption as its title.
struct TItemLayout {
    const char* campo;
    const char* rotulo;
};

// What a sub-page holds: fields in a form from the top; then, for zones and
// users, one panel per item `primeiro`..`ultimo` (captioned `rotuloPainel`
// with the item number) holding the `painel` fields of that item, laid out
// in rows as wide as the page. A sub-page whose content another window gives
// (`externa`) holds a place for it.
struct TSubPaginaLayout {
    int pagina;
    const char* titulo;  // the sub-page's tab; nullptr for a page without sub-pages
    std::span<const TItemLayout> itens = {};
    std::span<const TItemLayout> painel = {};
    int primeiro = 0;
    int ultimo = -1;
    const char* rotuloPainel = nullptr;
    bool externa = false;
    // The firmware gates under which the sub-page shows (always when empty).
    std::span<const campos::TPortao> portoes = {};

    constexpr bool temPaineis() const { return ultimo >= primeiro; }
};

// An editor's pages: the tab titles in page order and the sub-pages of each,
// in the order they show.
struct TLayoutEditor {
    std::span<const char* const> paginas;
    std::span<const TSubPaginaLayout> subPaginas;
};

}  // namespace programador
