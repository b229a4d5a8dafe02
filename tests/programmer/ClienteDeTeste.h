#pragma once

#include <QString>

#include "link/TDM.h"

// A stored client of the data module's database, in the group of new
// clients, as an editor would save it; answers its ID_PAINEL.
inline int GravaClienteDeTeste(enlace::TDM& dm, int produto, const QString& nome) {
    dm.Produto = produto;
    dm.NovoRegistro("");
    dm.DtSetPainel.setValor("CAD_NOME_CLIENTE", nome);
    dm.DtSetPainel.setValor("PRODUTO", QString::number(produto));
    dm.DtSetPainel.setValor("ID_GRUPO", 3);
    dm.GravaRegistro();
    const int id = dm.DtSetPainel.Valor("ID_PAINEL").toInt();
    dm.DtSetPainel.Fecha();
    return id;
}
