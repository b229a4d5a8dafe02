#include "programmer/editors/TeclasPagina.h"

namespace programador {

std::optional<int> PaginaDaTecla(int tecla, Qt::KeyboardModifiers modificadores, int atual, int total) {
    if (modificadores != Qt::ControlModifier || total <= 0) return std::nullopt;
    if (tecla >= Qt::Key_F1 && tecla <= Qt::Key_F35) {
        const int pagina = tecla - Qt::Key_F1;
        return pagina < total ? std::optional(pagina) : std::nullopt;
    }
    switch (tecla) {
        case Qt::Key_PageUp: return (atual + total - 1) % total;
        case Qt::Key_PageDown:
        case Qt::Key_Tab: return (atual + 1) % total;
        default: return std::nullopt;
    }
}

}  // namespace programador
