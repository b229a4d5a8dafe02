#include "console/TCabecalhoRelatorio.h"

namespace console {

namespace {

const QString kColunas = "NOME, CIDADE, TELEFONE, LOGO";

QVariantList valores(const TCabecalhoRelatorio& c) {
    // A blob is bound as bytes; an empty picture is stored as null.
    return {c.Nome, c.Cidade, c.Telefone, c.Logo.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : c.Logo};
}

}  // namespace

TCabecalhoRelatorio LeCabecalhoRelatorio(dados::TAcessoBD& acesso) {
    const dados::TClientDataSet linhas =
        acesso.ExecutaLeitura("select first 1 " + kColunas + " from CABECALHORELATORIO");
    if (linhas.IsEmpty()) return {};
    return {linhas.Texto(0, "NOME"), linhas.Texto(0, "CIDADE"), linhas.Texto(0, "TELEFONE"),
            linhas.Valor(0, "LOGO").toByteArray()};
}

void GravaCabecalhoRelatorio(dados::TAcessoBD& acesso, const TCabecalhoRelatorio& cabecalho) {
    acesso.EmTransacao([&] {
        const int gravadas = acesso.ExecutaSQL(
            "update CABECALHORELATORIO set NOME = ?, CIDADE = ?, TELEFONE = ?, LOGO = ?", valores(cabecalho));
        if (gravadas == 0)
            acesso.ExecutaSQL("insert into CABECALHORELATORIO (" + kColunas + ") values (?, ?, ?, ?)",
                              valores(cabecalho));
    });
}

}  // namespace console
