/*
 * Checks the two pure functions that translate keys: PaginaDaTecla turns a Ctrl combination into a
 * zero-based page, given the current page and the page count, and ItemDaTeclaFone turns a plain
 * function key into the name of a connection item.
 */
#include <gtest/gtest.h>

#include "programmer/editors/TeclasPagina.h"

using namespace programador;

TEST(TeclasPagina, TeclasDeUmEditorDeDezPaginas) {
    struct Caso {
        int tecla;
        Qt::KeyboardModifiers mod;
        int atual;
        std::optional<int> pagina;
    };
    // Ctrl+F1 is page 0, so Ctrl+F11 would be page 10, past the last of ten. Steps wrap round:
    // back from 0 gives 9, forward from 9 gives 0. An added Shift makes the combination no page
    // key.
    const Caso casos[] = {
        {Qt::Key_F1, Qt::ControlModifier, 4, 0},
        {Qt::Key_F10, Qt::ControlModifier, 0, 9},
        {Qt::Key_F11, Qt::ControlModifier, 0, std::nullopt},
        {Qt::Key_PageUp, Qt::ControlModifier, 0, 9},
        {Qt::Key_PageDown, Qt::ControlModifier, 9, 0},
        {Qt::Key_Tab, Qt::ControlModifier, 9, 0},
        {Qt::Key_Tab, Qt::ControlModifier, 3, 4},
        {Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier, 0, std::nullopt},
        {Qt::Key_F2, Qt::NoModifier, 0, std::nullopt},
        {Qt::Key_A, Qt::ControlModifier, 0, std::nullopt},
    };
    for (const Caso& c : casos) EXPECT_EQ(PaginaDaTecla(c.tecla, c.mod, c.atual, 10), c.pagina) << c.tecla;
}

TEST(TeclasPagina, TeclasDeConexaoNoModoTelefone) {
    EXPECT_STREQ(ItemDaTeclaFone(Qt::Key_F5, Qt::NoModifier), "Conectar");
    EXPECT_STREQ(ItemDaTeclaFone(Qt::Key_F6, Qt::NoModifier), "Conectar por Callback");
    EXPECT_STREQ(ItemDaTeclaFone(Qt::Key_F7, Qt::NoModifier), "Desconectar");
    EXPECT_STREQ(ItemDaTeclaFone(Qt::Key_F8, Qt::NoModifier), "Conectar via serial");
    EXPECT_EQ(ItemDaTeclaFone(Qt::Key_F5, Qt::ControlModifier), nullptr) << "Ctrl+F5 chooses a page";
    EXPECT_EQ(ItemDaTeclaFone(Qt::Key_F9, Qt::NoModifier), nullptr);
}
