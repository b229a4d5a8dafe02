#pragma once

#include <QList>
#include <QString>

namespace console {

// One right of the access string as the rights editor lists it: its number
// (its position in the string and the Tag of what it guards), its caption and
// the category that groups it.
struct TDireito {
    int numero;
    QString rotulo;
    QString categoria;
};

// Every right, in number order.
const QList<TDireito>& Direitos();

// The categories of the rights in the order they first appear.
QList<QString> CategoriasDeDireitos();

}  // namespace console
