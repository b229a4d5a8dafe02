#pragma once

#include <Qt>
#include <optional>

namespace programador {

// The page a key chooses in an editor of `total` pages showing `atual`, only
// with Ctrl held and no other modifier: Ctrl+F1 the first page and so on,
// Ctrl+Page Up the previous and Ctrl+Page Down or Ctrl+Tab the next, wrapping
// around. None for any other key or a function key past the last page.
std::optional<int> PaginaDaTecla(int tecla, Qt::KeyboardModifiers modificadores, int atual, int total);

// The connect menu item a key chooses in telephone mode, without modifiers:
// F5 "Conectar", F6 "Conectar por Callback", F7 "Desconectar", F8 "Conectar
// via serial". Null for any other key.
const char* ItemDaTeclaFone(int tecla, Qt::KeyboardModifiers modificadores);

}  // namespace programador
