#pragma once

#include <QByteArray>
#include <QString>

#include "data/TAcessoBD.h"

namespace console {

// The header printed on the console's reports (the one row of
// CABECALHORELATORIO): the company's name, city, telephone and logo picture.
struct TCabecalhoRelatorio {
    QString Nome;      // stored as its first 60 characters
    QString Cidade;    // 40
    QString Telefone;  // 20
    QByteArray Logo;   // the picture's bitmap file bytes, stored as they are; empty: none

    bool operator==(const TCabecalhoRelatorio&) const = default;
};

// The header's row; an empty header when the row is missing.
TCabecalhoRelatorio LeCabecalhoRelatorio(dados::TAcessoBD& acesso);
// Writes the header's row, inserting it when it is missing, in one transaction.
void GravaCabecalhoRelatorio(dados::TAcessoBD& acesso, const TCabecalhoRelatorio& cabecalho);

}  // namespace console
