#include "console/gui/PinturaRelatorio.h"

#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace console {

namespace {

const QColor FundoAlternado(0xF0, 0xF3, 0xF8);

// The page is laid out on a grid of lines: the header block (logo, name,
// city, telephone) takes the first five, the title one, the column titles
// one, the body LinhasPorPagina and the foot two.
struct TMedidas {
    QRect area;
    int linha;      // the height of a line of events
    int cabecalho;  // the height of the header block
};

TMedidas medidas(const QPagedPaintDevice& d) {
    // The painter's origin is the corner of the printable area, which the
    // device's size measures.
    const QRect area(0, 0, d.width(), d.height());
    const int linha = area.height() / (TLayoutRelatorio::LinhasPorPagina + 9);
    return {area, linha, 5 * linha};
}

QFont fonte(int pixels, bool negrito = false) {
    QFont f("Sans Serif");
    f.setPixelSize(std::max(1, pixels));
    f.setBold(negrito);
    return f;
}

void texto(QPainter& p, const QRect& r, Qt::Alignment alinhamento, const QString& t) {
    p.drawText(r, alinhamento | Qt::AlignVCenter, p.fontMetrics().elidedText(t, Qt::ElideRight, r.width()));
}

void pintaCabecalho(QPainter& p, const TMedidas& m, const TLayoutRelatorio& layout, const QImage& logo) {
    int x = m.area.left();
    if (!logo.isNull()) {
        p.drawImage(QPoint(x, m.area.top()), logo);
        x += logo.width() + m.linha;
    }
    const QStringList linhas = layout.LinhasCabecalho();
    // The lines centred on the logo's height.
    int y = m.area.top() + (m.cabecalho - m.linha - int(linhas.size()) * m.linha) / 2;
    for (int i = 0; i < linhas.size(); ++i, y += m.linha) {
        p.setFont(fonte(m.linha * (i == 0 ? 7 : 6) / 10, i == 0));
        texto(p, QRect(x, y, m.area.right() - x, m.linha), Qt::AlignLeft, linhas[i]);
    }
    const int base = m.area.top() + m.cabecalho - m.linha / 2;
    p.drawLine(m.area.left(), base, m.area.right(), base);
}

// The cells of one line in the columns' shares of the width.
void pintaLinha(QPainter& p, const TMedidas& m, int y, const QStringList& celulas) {
    const int folga = m.linha / 5;
    int x = m.area.left(), soma = 0;
    for (int i = 0; i < celulas.size(); ++i) {
        soma += TLayoutRelatorio::Colunas()[i].largura;
        const int fim = m.area.left() + m.area.width() * soma / TLayoutRelatorio::LarguraDaLinha();
        texto(p, QRect(x + folga, y, fim - x - 2 * folga, m.linha), Qt::AlignLeft, celulas[i]);
        x = fim;
    }
}

void pintaPagina(QPainter& p, const TMedidas& m, const TLayoutRelatorio& layout, const QImage& logo, int pagina) {
    pintaCabecalho(p, m, layout, logo);
    int y = m.area.top() + m.cabecalho;
    p.setFont(fonte(m.linha * 7 / 10, true));
    texto(p, QRect(m.area.left(), y, m.area.width(), m.linha), Qt::AlignLeft, TLayoutRelatorio::Titulo);
    y += m.linha;
    const int corpo = m.linha * 9 / 20;  // the body's text: about 7 points on A4
    p.setFont(fonte(corpo));
    if (pagina == 0)
        for (const QString& l : layout.LinhasSobTitulo()) {
            texto(p, QRect(m.area.left(), y, m.area.width(), m.linha), Qt::AlignLeft, l);
            y += m.linha;
        }
    p.setFont(fonte(corpo, true));
    pintaLinha(p, m, y, layout.TitulosColunas());
    y += m.linha;
    p.drawLine(m.area.left(), y, m.area.right(), y);
    p.setFont(fonte(corpo));
    const QList<QStringList> linhas = layout.Linhas(pagina);
    for (int i = 0; i < linhas.size(); ++i, y += m.linha) {
        if (i % 2) p.fillRect(QRect(m.area.left(), y, m.area.width(), m.linha), FundoAlternado);
        pintaLinha(p, m, y, linhas[i]);
    }
    const QRect pe(m.area.left(), m.area.bottom() - m.linha, m.area.width(), m.linha);
    p.drawLine(pe.topLeft(), pe.topRight());
    texto(p, pe, Qt::AlignLeft, layout.Emissao());
    texto(p, pe, Qt::AlignRight, layout.Rodape(pagina));
}

}  // namespace

void PintaRelatorio(QPagedPaintDevice& dispositivo, const TLayoutRelatorio& layout, const TAvancoRelatorio& avanco) {
    QPainter p(&dispositivo);
    const TMedidas m = medidas(dispositivo);
    // Scaled once: the same picture on every page is stored once in a PDF.
    QImage logo = QImage::fromData(layout.Cabecalho().Logo);
    if (!logo.isNull())
        logo = logo.scaled(m.area.width() / 3, m.cabecalho - m.linha, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    for (int pagina = 0; pagina < layout.NumeroDePaginas(); ++pagina) {
        if (pagina > 0) dispositivo.newPage();
        pintaPagina(p, m, layout, logo, pagina);
        if (avanco) avanco(pagina + 1, layout.NumeroDePaginas());
    }
}

void EscreveRelatorioPdf(QIODevice& saida, const TLayoutRelatorio& layout, const TAvancoRelatorio& avanco) {
    QPdfWriter pdf(&saida);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    pdf.setResolution(300);
    pdf.setTitle(TLayoutRelatorio::Titulo);
    PintaRelatorio(pdf, layout, avanco);
}

}  // namespace console
