#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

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

// How far the writing of a report has got: pages done of the total.
using TAvancoRelatorio = std::function<void(int paginasFeitas, int total)>;

// The event report's one layout, which the printer, the PDF, the HTML and the
// RTF output all follow: pages of a fixed number of lines, each page headed by
// the installation's header (name, city, telephone, logo) and the report's
// title, the first page with the date of issue and the criteria applied under
// the title, every page with the column titles and, at its foot, its number
// of the total.
class TLayoutRelatorio {
public:
    // Lines of a page's body: the events, and on the first page also the
    // lines under the title.
    static constexpr int LinhasPorPagina = 40;
    // The lines under the title take at most this many of the first page's;
    // a longer text is cut short with "…".
    static constexpr int MaxLinhasSobTitulo = 16;
    static const QString Titulo;
    static const QList<TColunaRelatorio>& Colunas();
    // The line's width in characters: the sum of the columns' shares.
    static int LarguraDaLinha();

    TLayoutRelatorio(TCabecalhoRelatorio cabecalho, const dados::TClientDataSet& eventos, const QStringList& criterios,
                     const QDateTime& emissao);

    const TCabecalhoRelatorio& Cabecalho() const { return m_cabecalho; }
    // The header's lines of text: name, city, telephone (those filled in).
    QStringList LinhasCabecalho() const;
    // The date of issue, then the criteria, each broken into lines of at
    // most LarguraDaLinha() characters.
    const QStringList& LinhasSobTitulo() const { return m_sobTitulo; }
    QString Emissao() const;  // "Emitido em 18/12/2026 às 10:30"
    QStringList TitulosColunas() const;
    int NumeroDeEventos() const { return int(m_linhas.size()); }
    int NumeroDePaginas() const;
    // The cells of each event of page pagina (from 0), as printed: dates as
    // the operator reads them, "Sim" or "Não" under "Enviado".
    QList<QStringList> Linhas(int pagina) const;
    QString Rodape(int pagina) const;  // "Página 1 de 3"

private:
    int eventosNaPrimeiraPagina() const { return LinhasPorPagina - int(m_sobTitulo.size()); }

    TCabecalhoRelatorio m_cabecalho;
    QDateTime m_emissao;
    QStringList m_sobTitulo;
    QList<QStringList> m_linhas;
};

}  // namespace console
