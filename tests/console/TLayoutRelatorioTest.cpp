#include <gtest/gtest.h>

#include <QBuffer>
#include <QRegularExpression>
#include <QtEndian>

#include "console/EscritaRelatorio.h"
#include "console/TFiltroRelatorio.h"
#include "console/TLayoutRelatorio.h"

using namespace console;

namespace {

const QDateTime Emissao(QDate(2026, 12, 18), QTime(10, 30));

// A small bitmap file: a header and blue pixels, 24 bits.
QByteArray Bitmap(int largura, int altura) {
    const int linha = (largura * 3 + 3) / 4 * 4;
    QByteArray bmp(54 + linha * altura, '\0');
    char* d = bmp.data();
    d[0] = 'B';
    d[1] = 'M';
    qToLittleEndian<qint32>(bmp.size(), d + 2);
    qToLittleEndian<qint32>(54, d + 10);
    qToLittleEndian<qint32>(40, d + 14);
    qToLittleEndian<qint32>(largura, d + 18);
    qToLittleEndian<qint32>(altura, d + 22);
    qToLittleEndian<qint16>(1, d + 26);
    qToLittleEndian<qint16>(24, d + 28);
    for (int i = 54; i < bmp.size(); i += 3) d[i] = char(0xC0);
    return bmp;
}

// quantos events, the first sent, numbered in their description.
dados::TClientDataSet Eventos(int quantos) {
    QList<QVariantList> linhas;
    for (int i = 0; i < quantos; ++i)
        linhas << QVariantList{QDateTime(QDate(2026, 12, 1), QTime(8, 0)).addSecs(i),
                               "A001",
                               "1130",
                               "01",
                               "003",
                               QString("EVENTO %1").arg(i, 4, 10, QChar('0')),
                               i == 0 ? "T" : "F"};
    return {{"DATA_HORA", "CONTA", "EVENTO", "PARTICAO", "USUARIO", "DESCRICAO", "ENVIADO"}, linhas};
}

TLayoutRelatorio Layout(int eventos, QStringList criterios = {"Período: sem limite"}, QByteArray logo = Bitmap(8, 4)) {
    return {{"Central Exemplo", "Curitiba", "(41) 5555-0100", std::move(logo)}, Eventos(eventos), criterios, Emissao};
}

QByteArray Rtf(const TLayoutRelatorio& layout) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    EscreveRelatorioRtf(b, layout);
    return b.data();
}

QString Html(const TLayoutRelatorio& layout, QList<std::pair<int, int>>* avancos = nullptr) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    EscreveRelatorioHtml(b, layout, [&](int feito, int total) {
        if (avancos) *avancos << std::pair{feito, total};
    });
    return QString::fromUtf8(b.data());
}

}  // namespace

// The first page carries the date of issue and the criteria under the title,
// so it holds fewer events; "Enviado" reads "Sim" or "Não".
TEST(TLayoutRelatorio, FirstPageCarriesTheIssueAndTheCriteria) {
    const QStringList criterios{"Período: sem limite", "Contas: todas", "Situação: todas"};
    const TLayoutRelatorio layout = Layout(100, criterios);
    EXPECT_EQ(layout.LinhasSobTitulo(), QStringList{"Emitido em 18/12/2026 às 10:30"} + criterios);
    const int primeira = TLayoutRelatorio::LinhasPorPagina - 4;
    EXPECT_EQ(layout.Linhas(0).size(), primeira);
    EXPECT_EQ(layout.Linhas(1).first()[5], QString("EVENTO %1").arg(primeira, 4, 10, QChar('0')));
    EXPECT_EQ(layout.NumeroDePaginas(), 3);
    EXPECT_EQ(layout.Linhas(2).size(), 100 - primeira - TLayoutRelatorio::LinhasPorPagina);
    EXPECT_EQ(layout.Rodape(2), "Página 3 de 3");
    EXPECT_EQ(layout.Linhas(0)[0],
              (QStringList{"01/12/2026 08:00:00", "A001", "1130", "01", "003", "EVENTO 0000", "Sim"}));
    EXPECT_EQ(layout.Linhas(0)[1].last(), "Não");
    EXPECT_EQ(Layout(0).NumeroDePaginas(), 1);
}

// A long criterion is broken between its values; what would not fit in the
// first page's share is cut short.
TEST(TLayoutRelatorio, LongCriteriaAreBrokenIntoLines) {
    QStringList contas;
    for (int i = 0; i < 40; ++i) contas << QString("%1").arg(i, 4, 10, QChar('0'));
    const TLayoutRelatorio layout = Layout(1, {"Contas: " + contas.join(", ")});
    ASSERT_GT(layout.LinhasSobTitulo().size(), 2);
    for (const QString& l : layout.LinhasSobTitulo()) EXPECT_LE(l.size(), TLayoutRelatorio::LarguraDaLinha());
    EXPECT_TRUE(layout.LinhasSobTitulo()[2].startsWith("    0"));
    EXPECT_EQ(layout.LinhasSobTitulo().mid(1).join(" ").split(' ', Qt::SkipEmptyParts).size(), 41) << "no value lost";

    QStringList muitas;
    for (int i = 0; i < 2000; ++i) muitas << QString::number(i);
    const TLayoutRelatorio cortado = Layout(1, {"Contas: " + muitas.join(", ")});
    EXPECT_EQ(cortado.LinhasSobTitulo().size(), TLayoutRelatorio::MaxLinhasSobTitulo);
    EXPECT_TRUE(cortado.LinhasSobTitulo().last().endsWith("…"));
}

// The criteria as the report prints them.
TEST(TLayoutRelatorio, CriteriaInWords) {
    TFiltroRelatorio f;
    EXPECT_EQ(f.Criterios(), (QStringList{"Período: sem limite", "Contas: todas", "Situação: todas"}));
    f.datas = {true, QDate(2026, 3, 1), QDate(2026, 3, 2), QTime(8, 0), std::nullopt};
    f.datas.horaAte = QTime(12, 30, 15);
    f.contas = {true, {"A001", "B002"}};
    f.situacao = {true, {"T", "F"}};
    f.particoes = {true, {"0", "2"}};
    f.zonasUsuarios = {true, {}};  // ticked with nothing under it: no restriction
    f.peloMenosUm = true;
    EXPECT_EQ(f.Criterios(), (QStringList{"Período: de 01/03/2026 08:00:00 a 02/03/2026 12:30:15", "Contas: A001, B002",
                                          "Situação: Enviado, Não enviado", "Partições: 0, 2",
                                          "Eventos que atendem a pelo menos um dos critérios"}));
}

// The RTF's table fits the page: every cell boundary within the width between
// the margins; the header and "Página n de m" are the page header and footer,
// the logo in it once however many pages; the title row repeats.
TEST(TLayoutRelatorio, RtfFitsItsPageAndHoldsTheLogoOnce) {
    const QString rtf = QString::fromLatin1(Rtf(Layout(200)));
    const auto numero = [&](const QString& palavra) {
        return QRegularExpression("\\\\" + palavra + "(\\d+)").match(rtf).captured(1).toInt();
    };
    const int util = numero("paperw") - numero("margl") - numero("margr");
    int maior = 0;
    for (const QRegularExpressionMatch& m : QRegularExpression("\\\\cellx(\\d+)").globalMatch(rtf))
        maior = std::max(maior, m.captured(1).toInt());
    EXPECT_GT(maior, util * 9 / 10);
    EXPECT_LE(maior, util);
    EXPECT_LE(numero("picwgoal"), util / 2);
    EXPECT_EQ(rtf.count("\\pict"), 1);
    EXPECT_EQ(rtf.count("{\\header"), 1);
    EXPECT_TRUE(rtf.contains("{\\footer\\pard\\plain\\qr\\fs16 P\\'e1gina {\\field{\\*\\fldinst PAGE}"));
    EXPECT_TRUE(rtf.contains("{\\field{\\*\\fldinst NUMPAGES}"));
    EXPECT_EQ(rtf.count("\\trhdr"), 1);
    EXPECT_EQ(rtf.count("\\row"), 1 + 200 + 1);  // titles, events, the header's logo row
    EXPECT_EQ(rtf.count("EVENTO 0199"), 1);
    EXPECT_TRUE(rtf.contains("Emitido em 18/12/2026 \\'e0s 10:30"));
    EXPECT_TRUE(rtf.contains("N\\'e3o\\cell"));
}

// The HTML has a section a page with the header on each, the logo stored
// once, A4's printable width, and reports each page written.
TEST(TLayoutRelatorio, HtmlHasTheHeaderOnEveryPageAndTheLogoOnce) {
    const TLayoutRelatorio layout = Layout(100);
    QList<std::pair<int, int>> avancos;
    const QString html = Html(layout, &avancos);
    EXPECT_EQ(avancos, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(html.count("<section>"), 3);
    EXPECT_EQ(html.count("Central Exemplo"), 3);
    EXPECT_EQ(html.count("class=\"logo\""), 3);
    EXPECT_EQ(html.count("base64,"), 1);
    EXPECT_EQ(html.count("Emitido em 18/12/2026"), 1);
    EXPECT_TRUE(html.contains("@page{size:A4"));
    EXPECT_TRUE(html.contains("Página 3 de 3"));
    EXPECT_EQ(Html(Layout(1, {}, {})).count("base64,"), 0) << "no logo, no picture";
}
