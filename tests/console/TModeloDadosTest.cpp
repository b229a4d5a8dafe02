#include <gtest/gtest.h>

#include <QDateTime>
#include <QPersistentModelIndex>

#include "console/PosicaoGrade.h"
#include "console/TModeloDados.h"
#include "console/TitulosColunas.h"

using namespace console;

namespace {

dados::TClientDataSet Dispositivos(QList<QVariantList> linhas) {
    return {{"ID_PRODUTO", "NIVEL_SINAL"}, std::move(linhas)};
}

QStringList Ids(const TModeloDados& m) {
    QStringList ids;
    for (int i = 0; i < m.rowCount(); ++i) ids << m.Texto(i, "ID_PRODUTO");
    return ids;
}

TEST(TModeloDados, SortsByAColumnAndKeepsTheOrderOverANewRead) {
    TModeloDados modelo;
    modelo.SetDados(Dispositivos({{"A", 9}, {"B", 30}, {"C", QVariant()}, {"D", 100}}));
    const QPersistentModelIndex selecionado = modelo.index(1, 0);  // "B"

    modelo.sort(1);
    EXPECT_EQ(Ids(modelo), (QStringList{"C", "A", "B", "D"})) << "numbers as numbers, null first";
    EXPECT_EQ(selecionado.row(), 2) << "the selection follows its row";
    EXPECT_EQ(modelo.Dados().Texto(2, "ID_PRODUTO"), "B") << "the rows the window reads are the ones shown";

    modelo.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(Ids(modelo), (QStringList{"D", "C", "B", "A"}));
    modelo.SetDados(Dispositivos({{"E", 1}, {"F", 2}}));
    EXPECT_EQ(Ids(modelo), (QStringList{"F", "E"}));

    modelo.sort(-1);  // the order as read
    modelo.SetDados(Dispositivos({{"E", 1}, {"F", 2}}));
    EXPECT_EQ(Ids(modelo), (QStringList{"E", "F"}));
}

// The grid's columns: the chosen ones in their order under their captions,
// the field by its role; with "demais" the others follow as read.
TEST(TModeloDados, ShowsTheChosenColumnsUnderTheirCaptions) {
    const dados::TClientDataSet eventos{{"ID", "CONTA", "REPLICACAO", "HAB_ENVIAR", "DATA_HORA", "ENVIADO"},
                                        {{7, "A001", "x", "T", QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "T"}}};
    TModeloDados modelo;
    modelo.SetColunas({"CONTA", "DATA_HORA", "ENVIADO", "ID", "ID_PRODUTO"}, false);
    modelo.SetDados(eventos);
    EXPECT_EQ(modelo.Campos(), (QStringList{"CONTA", "DATA_HORA", "ENVIADO", "ID"})) << "fields not read are left out";
    QStringList titulos, campos;
    for (int c = 0; c < modelo.columnCount(); ++c) {
        titulos << modelo.headerData(c, Qt::Horizontal).toString();
        campos << modelo.headerData(c, Qt::Horizontal, TModeloDados::PapelCampo).toString();
    }
    EXPECT_EQ(titulos, (QStringList{"Conta", "Data/Hora", "Enviado", "ID"}));
    EXPECT_EQ(campos, modelo.Campos());
    EXPECT_EQ(modelo.index(0, 1).data().toString(), "01/03/2026 08:00:00");

    modelo.SetColunas({"ENVIADO", "NOME"}, true);
    EXPECT_EQ(modelo.Campos(), (QStringList{"ENVIADO", "ID", "CONTA", "REPLICACAO", "HAB_ENVIAR", "DATA_HORA"}));
}

TEST(TModeloDados, CaptionsOfTheColumns) {
    const std::pair<const char*, const char*> casos[] = {
        {"SITUACAO", "Situação"}, {"USUARIO", "Zona/Usuário"}, {"CONTA_B", "Conta B"},   {"conta_16", "Conta 16"},
        {"PART_5", "Partição 5"}, {"SIRENE_D", "Sirene D"},    {"NIVEL_SINAL", "Sinal"}, {"SEM_TITULO", "SEM_TITULO"},
    };
    for (const auto& [campo, titulo] : casos) EXPECT_EQ(TituloDaColuna(campo), QString::fromUtf8(titulo)) << campo;
    for (const char* oculta : {"REPLICACAO", "HAB_ENVIAR", "ID_PRODUTO"})
        EXPECT_FALSE(ColunasGradeEventos().contains(oculta)) << oculta;
}

// The local filter narrows the rows read to those that show its text in some
// column, whatever its case, keeps the sort, and holds over a new read.
TEST(TModeloDados, LocalFilterNarrowsTheRowsRead) {
    TModeloDados modelo;
    modelo.SetDados(Dispositivos({{"ABC1", 9}, {"XYZ2", 30}, {"abd3", 31}, {"T520NOVO", 4}}));
    modelo.sort(1, Qt::DescendingOrder);
    struct Caso {
        const char* filtro;
        QStringList ids;
    };
    const Caso casos[] = {
        {"ab", {"abd3", "ABC1"}},
        {"3", {"abd3", "XYZ2"}},
        {"T520N", {}},  // shown as "T520"
        {"", {"abd3", "XYZ2", "ABC1", "T520NOVO"}},
    };
    for (const Caso& c : casos) {
        modelo.SetFiltroLocal(c.filtro);
        EXPECT_EQ(Ids(modelo), c.ids) << c.filtro;
    }
    modelo.SetFiltroLocal("ab");
    modelo.SetDados(Dispositivos({{"ZAB", 1}, {"Q", 2}, {"AB", 5}}));
    EXPECT_EQ(Ids(modelo), (QStringList{"AB", "ZAB"}));
    EXPECT_EQ(modelo.Dados().RecordCount(), 2) << "the rows the window reads are the ones shown";
}

// Where the view goes when the rows are read again: a visible selected row
// keeps its place among the visible rows; otherwise the view stays.
TEST(TModeloDados, FirstVisibleRowAfterAReadKeepsTheView) {
    struct Caso {
        int primeira, visiveis, antes, depois, esperada;
    };
    const Caso casos[] = {
        {100, 20, 105, 105, 100},  // nothing moved
        {100, 20, 105, 106, 101},  // a row came in above: the view follows it
        {100, 20, 105, -1, 100},   // the selected row is gone
        {100, 20, 3, 4, 100},      // selected above the view: the view stays
        {100, 20, 120, 10, 100},   // just below the view
        {0, 20, -1, -1, 0},        // nothing selected
        {2, 20, 5, 1, 0},          // never above the first row
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PrimeiraVisivelAposRecarga(c.primeira, c.visiveis, c.antes, c.depois), c.esperada)
            << c.primeira << " " << c.antes << " " << c.depois;
}

}  // namespace
