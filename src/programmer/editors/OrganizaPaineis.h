#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace programador {

// Where the zone or user panels go in their scroll box: rows of as many
// panels as the width takes (at least one), 4 pixels apart, rows 32 pixels
// apart from `topo` down (each panel's label sits 20 pixels above it).
struct TArranjoPaineis {
    QList<QRect> paineis;
    int alturaTotal = 0;  // the scroll range: 32 pixels below the last row
};

TArranjoPaineis OrganizaPaineis(int larguraCaixa, QSize painel, int quantidade, int topo = 0);

}  // namespace programador
