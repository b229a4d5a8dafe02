/*
 * Turns a laid-out report into HTML or RTF and writes it to a device that the caller has opened.
 * Both writers take the rows from the layout a page at a time and call the progress callback after
 * each page. HTML repeats header, title and footer in every page's section; RTF declares header
 * and footer once and streams the rows into a single table. Text from the layout passes through
 * toHtmlEscaped or textoRtf on the way.
 */
#include "console/EscritaRelatorio.h"

#include <QtEndian>

namespace console {

namespace {

// More than 26 bytes guarantees that figuraRtf can read the width at offset 18 and the height at
// offset 22, four bytes each. An empty or shorter logo counts as no picture in both formats.
bool ehBitmap(const QByteArray& figura) { return figura.size() > 26 && figura.startsWith("BM"); }

void avanca(const TAvancoRelatorio& avanco, int pagina, const TLayoutRelatorio& layout) {
    if (avanco) avanco(pagina + 1, layout.NumeroDePaginas());
}

// ---- HTML ---------------------------------------------------------------------

QString celulasHtml(const QStringList& celulas, const char* marca) {
    QString linha = "<tr>";
    // Both values go into one arg call, so a "%1" inside a cell's text is not taken for a
    // placeholder.
    for (const QString& c : celulas) linha += QString("<%1>%2</%1>").arg(marca, c.toHtmlEscaped());
    return linha + "</tr>\n";
}

QString estiloHtml(const TLayoutRelatorio& layout) {
    // The section's 186mm is A4's 210mm less the two 12mm margins of @page. The last section drops
    // its page break, which could otherwise add a blank sheet.
    QString estilo =
        "@page{size:A4 portrait;margin:12mm}\n"
        "body{font-family:Arial,Helvetica,sans-serif;font-size:9pt;margin:0}\n"
        "section{width:186mm;margin:0 auto 12mm;break-after:page;page-break-after:always}\n"
        "section:last-of-type{break-after:auto;page-break-after:auto}\n"
        "header{display:flex;align-items:center;gap:4mm;border-bottom:1px solid #000;padding-bottom:2mm}\n"
        ".nome{font-weight:bold;font-size:11pt}\n"
        "h1{font-size:12pt;margin:3mm 0 1mm}\n"
        "p{margin:0;white-space:pre-wrap}\n"
        "table{width:100%;table-layout:fixed;border-collapse:collapse;margin-top:2mm}\n"
        "th,td{text-align:left;padding:.3mm 1mm;white-space:nowrap;overflow:hidden;text-overflow:ellipsis}\n"
        "th{border-bottom:1px solid #000}\n"
        "tbody tr:nth-child(even){background:#f0f3f8}\n"
        "footer{text-align:right;margin-top:2mm}\n";
    // This test must match the one in paginaHtml, whose span uses this class. print-color-adjust
    // keeps the logo on paper, since browsers may drop backgrounds when printing.
    if (ehBitmap(layout.Cabecalho().Logo))
        estilo += ".logo{flex:none;width:40mm;height:16mm;background:url(data:image/bmp;base64," +
                  QString::fromLatin1(layout.Cabecalho().Logo.toBase64()) +
                  ") left center/contain no-repeat;-webkit-print-color-adjust:exact;print-color-adjust:exact}\n";
    return estilo;
}

QString paginaHtml(const TLayoutRelatorio& layout, int pagina, const QString& colunas) {
    QString html = "<section><header>";
    if (ehBitmap(layout.Cabecalho().Logo)) html += "<span class=\"logo\"></span>";
    html += "<div>";
    const QStringList linhas = layout.LinhasCabecalho();
    for (int i = 0; i < linhas.size(); ++i)
        html += (i == 0 ? "<div class=\"nome\">" : "<div>") + linhas[i].toHtmlEscaped() + "</div>";
    html += "</div></header>\n<h1>" + TLayoutRelatorio::Titulo.toHtmlEscaped() + "</h1>\n";
    if (pagina == 0)
        for (const QString& l : layout.LinhasSobTitulo()) html += "<p>" + l.toHtmlEscaped() + "</p>\n";
    html += "<table>" + colunas + "<thead>" + celulasHtml(layout.TitulosColunas(), "th") + "</thead><tbody>\n";
    for (const QStringList& linha : layout.Linhas(pagina)) html += celulasHtml(linha, "td");
    return html + "</tbody></table>\n<footer>" + layout.Rodape(pagina).toHtmlEscaped() + "</footer></section>\n";
}

// ---- RTF ----------------------------------------------------------------------

// A4 in twips, and the margins: the page header sits in the top one.
constexpr int LarguraPapel = 11906, AlturaPapel = 16838, Margem = 850, MargemSuperior = 2100, PosicaoCabecalho = 500;
constexpr int LarguraUtil = LarguraPapel - 2 * Margem;
constexpr int AlturaLogo = 1000, LarguraMaximaLogo = 3400;

// Text for RTF: its special characters escaped, Latin-1 letters (the same
// bytes in Windows-1252) as \'hh, other characters as \uN.
QByteArray textoRtf(const QString& texto) {
    QByteArray saida;
    for (const QChar c : texto) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            saida += '\\';
            saida += char(u);
        } else if (u >= 0x20 && u < 0x80) {
            saida += char(u);
        } else if (u >= 0xA0 && u < 0x100) {
            saida += "\\'" + QByteArray(1, char(u)).toHex();
        } else {
            saida += "\\u" + QByteArray::number(qint16(u)) + "?";
        }
    }
    return saida;
}

struct TFiguraRtf {
    QByteArray pict;  // empty: no picture
    int largura = 0;  // as placed, in twips
};

// The bitmap file's picture as an RTF device-independent bitmap, scaled to
// the header's height (and narrowed when wider than its place).
TFiguraRtf figuraRtf(const QByteArray& bmp) {
    constexpr int CabecalhoArquivo = 14;
    if (!ehBitmap(bmp)) return {};
    // The height is negative in a bitmap stored top-down, hence the absolute value below. Zero
    // sizes are rejected before the height divides.
    const qint64 largura = qFromLittleEndian<qint32>(bmp.constData() + 18);
    const qint64 altura = std::abs(qFromLittleEndian<qint32>(bmp.constData() + 22));
    if (largura <= 0 || altura <= 0) return {};
    // A 300x200 picture becomes 1500x1000 twips. An 800x200 one would be 4000 wide, so its height
    // shrinks to 1000 * 3400 / 4000 = 850 and its width to 3400; the height must be computed
    // before alvoLargura is overwritten.
    qint64 alvoLargura = largura * AlturaLogo / altura, alvoAltura = AlturaLogo;
    if (alvoLargura > LarguraMaximaLogo) {
        alvoAltura = alvoAltura * LarguraMaximaLogo / alvoLargura;
        alvoLargura = LarguraMaximaLogo;
    }
    // \dibitmap data starts at the information header, so the 14-byte file header is cut off. The
    // line break before the hex digits ends \pichgoal; without it they would run into its number.
    return {"{\\pict\\dibitmap0\\picw" + QByteArray::number(largura) + "\\pich" + QByteArray::number(altura) +
                "\\picwgoal" + QByteArray::number(alvoLargura) + "\\pichgoal" + QByteArray::number(alvoAltura) + "\n" +
                bmp.mid(CabecalhoArquivo).toHex() + "}",
            int(alvoLargura)};
}

// The page header: the logo in a cell of its own beside the header's lines.
QByteArray cabecalhoRtf(const TLayoutRelatorio& layout) {
    const TFiguraRtf figura = figuraRtf(layout.Cabecalho().Logo);
    QByteArray textos;
    const QStringList linhas = layout.LinhasCabecalho();
    for (int i = 0; i < linhas.size(); ++i)
        textos += (i == 0 ? "\\b\\fs22 " + textoRtf(linhas[i]) + "\\b0\\fs18" : "\\line " + textoRtf(linhas[i]));
    QByteArray rtf = "{\\header\\pard\\plain\\fs18\n";
    if (!figura.pict.isEmpty()) {
        // \trgaph100 pads 100 twips on each side of a cell, hence 200: a picture 1500 wide puts
        // the divide at 1700.
        const int divisa = figura.largura + 200;
        rtf += "\\trowd\\trgaph100\\trleft0\\cellx" + QByteArray::number(divisa) + "\\clvertalc\\cellx" +
               QByteArray::number(LarguraUtil) + "\n\\pard\\intbl " + figura.pict + "\\cell\\pard\\intbl " + textos +
               "\\cell\\row\n";
    } else {
        rtf += textos + "\\par\n";
    }
    // \pard leaves the table, and the small empty paragraph carries the rule under the header as
    // its bottom border.
    return rtf + "\\pard\\brdrb\\brdrs\\brdrw10\\brsp20\\fs8\\par}\n";
}

QByteArray rodapeRtf() {
    const auto campo = [](const char* nome) { return QByteArray("{\\field{\\*\\fldinst ") + nome + "}{\\fldrslt 1}}"; };
    return "{\\footer\\pard\\plain\\qr\\fs16 P\\'e1gina " + campo("PAGE") + " de " + campo("NUMPAGES") + "\\par}\n";
}

// The table's rows: the title row, and the events' rows, every other one
// shaded; the columns by their shares of the page's width.
enum class TLinhaTabela { Titulos, Clara, Sombreada };

QByteArray definicaoLinha(TLinhaTabela tipo) {
    QByteArray linha = "\\trowd\\trgaph60\\trleft0";
    if (tipo == TLinhaTabela::Titulos) linha += "\\trhdr";
    int soma = 0;
    for (const TColunaRelatorio& c : TLayoutRelatorio::Colunas()) {
        soma += c.largura;
        if (tipo == TLinhaTabela::Titulos) linha += "\\clbrdrb\\brdrs\\brdrw10";
        if (tipo == TLinhaTabela::Sombreada) linha += "\\clcbpat1";
        // \cellx gives a cell's right edge, not its width, hence the running sum. Dividing the sum
        // each time keeps rounding from adding up: shares of 10 and 15 out of 100 end at 1020 and
        // 2551.
        linha += "\\cellx" + QByteArray::number(LarguraUtil * soma / TLayoutRelatorio::LarguraDaLinha());
    }
    return linha + "\n";
}

// The blank after \fs16 or \b ends the control word; without it, a plain cell starting with digits
// would change the font size.
QByteArray linhaTabela(const QByteArray& definicao, const QStringList& celulas, bool negrito) {
    QByteArray linha = definicao;
    for (const QString& c : celulas)
        linha += "\\pard\\intbl\\ql\\fs16" + QByteArray(negrito ? "\\b " : " ") + textoRtf(c) +
                 (negrito ? "\\b0" : "") + "\\cell\n";
    return linha + "\\row\n";
}

}  // namespace

void EscreveRelatorioHtml(QIODevice& saida, const TLayoutRelatorio& layout, const TAvancoRelatorio& avanco) {
    // With the fixed table layout these shares set the widths, so the columns line up across the
    // pages' separate tables.
    QString colunas = "<colgroup>";
    for (const TColunaRelatorio& c : TLayoutRelatorio::Colunas())
        colunas +=
            QString("<col style=\"width:%1%\">").arg(100.0 * c.largura / TLayoutRelatorio::LarguraDaLinha(), 0, 'f', 2);
    colunas += "</colgroup>";
    saida.write(("<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\"><title>" +
                 TLayoutRelatorio::Titulo.toHtmlEscaped() + "</title>\n<style>\n" + estiloHtml(layout) +
                 "</style></head><body>\n")
                    .toUtf8());
    for (int p = 0; p < layout.NumeroDePaginas(); ++p) {
        saida.write(paginaHtml(layout, p, colunas).toUtf8());
        avanca(avanco, p, layout);
    }
    saida.write("</body></html>\n");
}

void EscreveRelatorioRtf(QIODevice& saida, const TLayoutRelatorio& layout, const TAvancoRelatorio& avanco) {
    saida.write(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
        "{\\colortbl;\\red240\\green243\\blue248;}\n\\paperw" +
        QByteArray::number(LarguraPapel) + "\\paperh" + QByteArray::number(AlturaPapel) + "\\margl" +
        QByteArray::number(Margem) + "\\margr" + QByteArray::number(Margem) + "\\margt" +
        QByteArray::number(MargemSuperior) + "\\margb" + QByteArray::number(Margem) + "\\headery" +
        QByteArray::number(PosicaoCabecalho) + "\\footery" + QByteArray::number(PosicaoCabecalho) + "\n");
    saida.write(cabecalhoRtf(layout) + rodapeRtf());
    QByteArray inicio = "\\pard\\plain\\fs24\\b " + textoRtf(TLayoutRelatorio::Titulo) + "\\b0\\par\n\\pard\\fs18\n";
    for (const QString& l : layout.LinhasSobTitulo()) inicio += textoRtf(l) + "\\par\n";
    saida.write(inicio + "\\pard\\sb120\\par\n" +
                linhaTabela(definicaoLinha(TLinhaTabela::Titulos), layout.TitulosColunas(), true));
    const QByteArray definicoes[] = {definicaoLinha(TLinhaTabela::Clara), definicaoLinha(TLinhaTabela::Sombreada)};
    // Runs on across pages, so shading alternates through the whole table: rows 0 and 2 are plain,
    // row 1 is shaded. The HTML tables start again on each page.
    int numero = 0;
    for (int p = 0; p < layout.NumeroDePaginas(); ++p) {
        QByteArray linhas;
        for (const QStringList& linha : layout.Linhas(p)) linhas += linhaTabela(definicoes[numero++ % 2], linha, false);
        saida.write(linhas);
        avanca(avanco, p, layout);
    }
    // Follows the table with an ordinary paragraph and closes the group opened by {\rtf1.
    saida.write("\\pard\\par}\n");
}

}  // namespace console
