#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "console/TCabecalhoRelatorio.h"
#include "data/TClientDataSet.h"

namespace console {

// A printed column of the event report: the field of EVENTOS, its title and
// its share of the line's width (in characters).
struct TColunaRelatorio {
    const char* campo;
    const char* titulo;
    int largura;
};

// The event report's one layout, which the printer, the PDF, the HTML and the
// RTF output all follow: pages of a fixed number of lines, each page headed by
// the installation's header (name, city, telephone, logo) and the report's
// title and column titles, and footed by its page number.
class TLayoutRelatorio {
public:
    static constexpr int LinhasPorPagina = 40;
    static const QString Titulo;
    static const QList<TColunaRelatorio>& Colunas();

    TLayoutRelatorio(TCabecalhoRelatorio cabecalho, const dados::TClientDataSet& eventos);

    const TCabecalhoRelatorio& Cabecalho() const { return m_cabecalho; }
    // The header's lines of text: name, city, telephone.
    QStringList LinhasCabecalho() const;
    QStringList TitulosColunas() const;
    int NumeroDePaginas() const;
    // The cells of each line of page pagina (from 0).
    QList<QStringList> Linhas(int pagina) const;
    QString Rodape(int pagina) const;  // "Página 1 de 3"

private:
    TCabecalhoRelatorio m_cabecalho;
    QList<QStringList> m_linhas;
};

}  // namespace console
