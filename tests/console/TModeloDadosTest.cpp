#include <gtest/gtest.h>

#include <QPersistentModelIndex>

#include "console/TModeloDados.h"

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

}  // namespace
