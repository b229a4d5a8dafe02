/*
 * Reads and writes the single header row of the reports. Writing tries an update first and inserts
 * only when no row was changed, both with the same list of values inside one transaction.
 */
#include "console/TCabecalhoRelatorio.h"

#include "data/TTextoFixo.h"

namespace console {

namespace {

// This order is also the order of the values bound below and of the fields returned on reading;
// change them together.
const QString kColunas = "NOME, CIDADE, TELEFONE, LOGO";

// Passing the text through a fixed-width field cuts it to the column's width, so a long name is
// shortened before it is bound.
template <int Largura>
QString cortado(const QString& texto) {
    dados::TTextoFixo<Largura> fixo;
    fixo.define(texto);
    return fixo.valor();
}

QVariantList valores(const TCabecalhoRelatorio& c) {
    // The texts keep the widths of their columns; the picture's bytes are
    // bound as they are, an empty picture as null.
    return {cortado<60>(c.Nome), cortado<40>(c.Cidade), cortado<20>(c.Telefone),
            c.Logo.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : c.Logo};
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
        // Zero changed rows means the table is empty, as the update has no condition.
        if (gravadas == 0)
            acesso.ExecutaSQL("insert into CABECALHORELATORIO (" + kColunas + ") values (?, ?, ?, ?)",
                              valores(cabecalho));
    });
}

}  // namespace console
