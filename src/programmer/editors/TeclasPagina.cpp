/*
 * Turns key presses into a page index or a menu caption by pure calculation, leaving the caller to
 * act on the result.
 */
#include "programmer/editors/TeclasPagina.h"

namespace programador {

std::optional<int> PaginaDaTecla(int tecla, Qt::KeyboardModifiers modificadores, int atual, int total) {
    // Refusing a total of zero also protects the modulo operations below.
    if (modificadores != Qt::ControlModifier || total <= 0) return std::nullopt;
    if (tecla >= Qt::Key_F1 && tecla <= Qt::Key_F35) {
        const int pagina = tecla - Qt::Key_F1;
        return pagina < total ? std::optional(pagina) : std::nullopt;
    }
    switch (tecla) {
        // Adding total first avoids a negative remainder: from page 0 of 8, (0 + 8 - 1) % 8 gives
        // 7.
        case Qt::Key_PageUp: return (atual + total - 1) % total;
        case Qt::Key_PageDown:
        case Qt::Key_Tab: return (atual + 1) % total;
        default: return std::nullopt;
    }
}

const char* ItemDaTeclaFone(int tecla, Qt::KeyboardModifiers modificadores) {
    if (modificadores != Qt::NoModifier) return nullptr;
    switch (tecla) {
        case Qt::Key_F5: return "Conectar";
        case Qt::Key_F6: return "Conectar por Callback";
        case Qt::Key_F7: return "Desconectar";
        case Qt::Key_F8: return "Conectar via serial";
        default: return nullptr;
    }
}

}  // namespace programador
