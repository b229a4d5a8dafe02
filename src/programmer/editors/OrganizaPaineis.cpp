/*
 * Computes a grid of equal panels, filled left to right and then downwards, without touching any
 * widget.
 */
#include "programmer/editors/OrganizaPaineis.h"

#include <algorithm>

namespace programador {

namespace {
constexpr int kEspaco = 4;
constexpr int kEntreLinhas = 32;
}  // namespace

TArranjoPaineis OrganizaPaineis(int larguraCaixa, QSize painel, int quantidade, int topo) {
    TArranjoPaineis arranjo;
    // At least 1, as the loop divides by it. A 320-pixel box with 100-pixel panels gives 320 / 104
    // = 3, so i = 3 starts row 2.
    const int porLinha = std::max(1, larguraCaixa / (painel.width() + kEspaco));
    for (int i = 0; i < quantidade; ++i) {
        const int coluna = i % porLinha + 1;
        const int linha = i / porLinha + 1;
        const int esquerda = coluna * kEspaco + painel.width() * (coluna - 1);
        const int alto = topo + (painel.height() + kEntreLinhas) * (linha - 1) + kEntreLinhas;
        arranjo.paineis << QRect(QPoint(esquerda, alto), painel);
    }
    // QRect::bottom() is the last pixel inside, hence the + 1.
    if (!arranjo.paineis.isEmpty()) arranjo.alturaTotal = arranjo.paineis.last().bottom() + 1 + kEntreLinhas;
    return arranjo;
}

}  // namespace programador
