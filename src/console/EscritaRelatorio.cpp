#include "console/EscritaRelatorio.h"

#include <QtEndian>

namespace console {

QString RelatorioEmHtml(const TLayoutRelatorio& layout) {
    QString html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" +
                   TLayoutRelatorio::Titulo.toHtmlEscaped() +
                   "</title>\n<style>section{page-break-after:always}table{border-collapse:collapse;width:100%}"
                   "th,td{text-align:left;padding:1px 6px;font-size:10pt}th{border-bottom:1px solid #000}"
                   "header{display:flex;gap:12px;align-items:center}</style></head><body>\n";
    const QString logo = layout.Cabecalho().Logo.isEmpty()
                             ? QString()
                             : "<img alt=\"\" src=\"data:image/bmp;base64," +
                                   QString::fromLatin1(layout.Cabecalho().Logo.toBase64()) + "\">";
    for (int p = 0; p < layout.NumeroDePaginas(); ++p) {
        html += "<section><header>" + logo + "<div>";
        for (const QString& l : layout.LinhasCabecalho()) html += "<div>" + l.toHtmlEscaped() + "</div>";
        html += "</div></header>\n<h3>" + TLayoutRelatorio::Titulo.toHtmlEscaped() + "</h3>\n<table><tr>";
        for (const QString& t : layout.TitulosColunas()) html += "<th>" + t.toHtmlEscaped() + "</th>";
        html += "</tr>\n";
        for (const QStringList& linha : layout.Linhas(p)) {
            html += "<tr>";
            for (const QString& c : linha) html += "<td>" + c.toHtmlEscaped() + "</td>";
            html += "</tr>\n";
        }
        html += "</table>\n<footer>" + layout.Rodape(p).toHtmlEscaped() + "</footer></section>\n";
    }
    return html + "</body></html>\n";
}

namespace {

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

// The bitmap file's picture as an RTF device-independent bitmap; empty when the
// bytes are no bitmap.
QByteArray figuraRtf(const QByteArray& bmp) {
    constexpr int CabecalhoArquivo = 14;
    if (bmp.size() < CabecalhoArquivo + 12 || !bmp.startsWith("BM")) return {};
    const qint32 largura = qFromLittleEndian<qint32>(bmp.constData() + 18);
    const qint32 altura = std::abs(qFromLittleEndian<qint32>(bmp.constData() + 22));
    const QByteArray escala =
        QByteArray::number(qint64(largura) * 15) + "\\pichgoal" + QByteArray::number(qint64(altura) * 15);
    return "{\\pict\\dibitmap0\\picw" + QByteArray::number(largura) + "\\pich" + QByteArray::number(altura) +
           "\\picwgoal" + escala + "\n" + bmp.mid(CabecalhoArquivo).toHex() + "}";
}

QByteArray linhaTabela(const QStringList& celulas, bool negrito) {
    QByteArray linha = "\\trowd\\trgaph60";
    int posicao = 0;
    for (const TColunaRelatorio& c : TLayoutRelatorio::Colunas()) {
        posicao += c.largura * 140;  // twips per character at 9 pt
        linha += "\\cellx" + QByteArray::number(posicao);
    }
    linha += "\n";
    for (const QString& c : celulas)
        linha +=
            "\\pard\\intbl" + QByteArray(negrito ? "\\b " : " ") + textoRtf(c) + (negrito ? "\\b0" : "") + "\\cell\n";
    return linha + "\\row\n";
}

}  // namespace

QByteArray RelatorioEmRtf(const TLayoutRelatorio& layout) {
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n"
        "\\paperw11906\\paperh16838\\margl850\\margr850\\margt850\\margb850\\fs18\n";
    const QByteArray figura = figuraRtf(layout.Cabecalho().Logo);
    for (int p = 0; p < layout.NumeroDePaginas(); ++p) {
        if (p > 0) rtf += "\\page\n";
        if (!figura.isEmpty()) rtf += "\\pard " + figura + "\\par\n";
        for (const QString& l : layout.LinhasCabecalho()) rtf += "\\pard\\b " + textoRtf(l) + "\\b0\\par\n";
        rtf += "\\pard\\fs24\\b " + textoRtf(TLayoutRelatorio::Titulo) + "\\b0\\fs18\\par\n";
        rtf += linhaTabela(layout.TitulosColunas(), true);
        for (const QStringList& linha : layout.Linhas(p)) rtf += linhaTabela(linha, false);
        rtf += "\\pard\\qr " + textoRtf(layout.Rodape(p)) + "\\par\n";
    }
    return rtf + "}\n";
}

}  // namespace console
