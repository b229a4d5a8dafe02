/*
 * Checks how equal panels are laid out in rows within a box of a given width, and the total height
 * that results.
 */
#include <gtest/gtest.h>

#include "programmer/editors/OrganizaPaineis.h"

using namespace programador;

TEST(OrganizaPaineis, LinhasPelaLarguraDaCaixa) {
    const QSize painel(100, 50);
    struct Caso {
        int largura, quantidade, topo;
        QList<QPoint> cantos;
        int altura;
    };
    // Corners step by 104 across (100 + 4) and 82 down (50 + 32), so three panels end exactly at
    // 312. Two rows give 2 * 82 + 32 = 196; one row from 60 gives 60 + 82 + 32 = 174.
    for (const Caso& c : {
             Caso{312, 4, 0, {{4, 32}, {108, 32}, {212, 32}, {4, 114}}, 196},  // three a row
             Caso{50, 2, 0, {{4, 32}, {4, 114}}, 196},                         // narrower than one: one a row
             Caso{400, 1, 60, {{4, 92}}, 174},                                 // users below the master panel
         }) {
        const TArranjoPaineis a = OrganizaPaineis(c.largura, painel, c.quantidade, c.topo);
        QList<QPoint> cantos;
        for (const QRect& r : a.paineis) cantos << r.topLeft();
        EXPECT_EQ(cantos, c.cantos) << c.largura;
        EXPECT_EQ(a.alturaTotal, c.altura) << c.largura;
    }
}
