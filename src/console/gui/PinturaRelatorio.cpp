#include "console/gui/PinturaRelatorio.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace console {

namespace {

// The page is laid out on a grid of lines: the header takes the first ones.
struct TMedidas {
    QRect area;
    int linha;      // the height of a line of events
    int cabecalho;  // the height of the header block
};

TMedidas medidas(const QPagedPaintDevice& d) {
    // The painter's origin is the corner of the printable area, which the
    // device's size measures.
    const QRect area(0, 0, d.width(), d.height());
    // Header (5 lines), title and column titles (2), the lines, footer (1).
    const int linha = area.height() / (TLayoutRelatorio::LinhasPorPagina + 9);
    return {area, linha, 5 * linha};
}

void pintaCabecalho(QPainter& p, const TMedidas& m, const TLayoutRelatorio& layout, const QImage& logo) {
    int x = m.area.left();
    if (!logo.isNull()) {
        const QImage escalada = logo.scaledToHeight(m.cabecalho - m.linha, Qt::SmoothTransformation);
        p.drawImage(QPoint(x, m.area.top()), escalada);
        x += escalada.width() + m.linha;
    }
    QFont fonte = p.font();
    fonte.setBold(true);
    p.setFont(fonte);
    int y = m.area.top();
    for (const QString& texto : layout.LinhasCabecalho()) {
        p.drawText(QRect(x, y, m.area.right() - x, m.linha), Qt::AlignLeft | Qt::AlignVCenter, texto);
        y += m.linha;
        fonte.setBold(false);
        p.setFont(fonte);
    }
    p.drawLine(m.area.left(), m.area.top() + m.cabecalho - m.linha / 2, m.area.right(),
               m.area.top() + m.cabecalho - m.linha / 2);
}

void pintaLinha(QPainter& p, const TMedidas& m, int y, const QStringList& celulas) {
    int total = 0;
    for (const TColunaRelatorio& c : TLayoutRelatorio::Colunas()) total += c.largura;
    int x = m.area.left();
    for (int i = 0; i < celulas.size(); ++i) {
        const int largura = m.area.width() * TLayoutRelatorio::Colunas()[i].largura / total;
        p.drawText(QRect(x, y, largura, m.linha), Qt::AlignLeft | Qt::AlignVCenter, celulas[i]);
        x += largura;
    }
}

}  // namespace

void PintaRelatorio(QPagedPaintDevice& dispositivo, const TLayoutRelatorio& layout) {
    QPainter p(&dispositivo);
    const TMedidas m = medidas(dispositivo);
    QFont fonte("Sans Serif");
    fonte.setPixelSize(std::max(1, m.linha / 2));
    p.setFont(fonte);
    const QImage logo = QImage::fromData(layout.Cabecalho().Logo);
    for (int pagina = 0; pagina < layout.NumeroDePaginas(); ++pagina) {
        if (pagina > 0) dispositivo.newPage();
        p.setFont(fonte);
        pintaCabecalho(p, m, layout, logo);
        p.setFont(fonte);
        int y = m.area.top() + m.cabecalho;
        QFont negrito = fonte;
        negrito.setBold(true);
        negrito.setPixelSize(fonte.pixelSize() * 5 / 4);
        p.setFont(negrito);
        p.drawText(QRect(m.area.left(), y, m.area.width(), m.linha), Qt::AlignLeft | Qt::AlignVCenter,
                   TLayoutRelatorio::Titulo);
        y += m.linha;
        negrito.setPixelSize(fonte.pixelSize());
        p.setFont(negrito);
        pintaLinha(p, m, y, layout.TitulosColunas());
        y += m.linha;
        p.setFont(fonte);
        for (const QStringList& linha : layout.Linhas(pagina)) {
            pintaLinha(p, m, y, linha);
            y += m.linha;
        }
        p.drawText(QRect(m.area.left(), m.area.bottom() - m.linha, m.area.width(), m.linha),
                   Qt::AlignRight | Qt::AlignVCenter, layout.Rodape(pagina));
    }
}

bool GravaRelatorioPdf(const QString& arquivo, const TLayoutRelatorio& layout) {
    QFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly)) return false;
    QPdfWriter pdf(&saida);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    pdf.setResolution(300);
    pdf.setTitle(TLayoutRelatorio::Titulo);
    PintaRelatorio(pdf, layout);
    return true;
}

}  // namespace console
