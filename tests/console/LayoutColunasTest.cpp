/*
 * Checks how grid column layouts are kept on disk, one .grd file per device group. The fixture
 * points the home variable at a temporary folder for each test, so what SalvaLayout writes, or a
 * test writes by hand, is what CarregaLayout reads back.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "console/LayoutColunas.h"
#include "platform/EnvironmentVariables.h"

using namespace console;

namespace {

class LayoutColunasTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv(platform::env::kHome.name, pasta.path().toUtf8()); }
    void TearDown() override { qunsetenv(platform::env::kHome.name); }
    bool existe(const QString& nome) { return QFile::exists(pasta.path() + "/" + nome); }

    QTemporaryDir pasta;
};

TEST_F(LayoutColunasTest, CadaGrupoTemSeuArquivo) {
    const QList<TColunaLayout> colunas{{"CONTA_A", 80, true}, {"NOME", 200, true}, {"IMEI", 120, false}};
    EXPECT_EQ(GrupoDoDispositivo("T520ORVEL"), "T520NOVO");
    EXPECT_EQ(GrupoDoDispositivo("ZENTRA100MORV"), "ZENTRA100MORV");

    ASSERT_TRUE(SalvaLayout(GrupoDoDispositivo("T520ORVEL"), colunas));
    EXPECT_TRUE(existe("T520NOVO.grd"));
    EXPECT_FALSE(existe("TODOS.grd"));
    EXPECT_EQ(CarregaLayout("T520NOVO"), colunas);
    // A group with no file gives nullopt, which a caller can tell from a saved layout.
    EXPECT_EQ(CarregaLayout("TODOS"), std::nullopt);
}

TEST_F(LayoutColunasTest, LinhasIlegiveisSaoIgnoradas) {
    QFile f(pasta.path() + "/ZENTRA20.grd");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "lixo" has no fields, ";10;1" no name and "CONTA_A;x;1" no numeric width, so NOME and IMEI
    // remain, in file order.
    f.write("NOME;150;1\nlixo\n;10;1\nCONTA_A;x;1\nIMEI;90;0\n");
    f.close();
    EXPECT_EQ(CarregaLayout("ZENTRA20"), (QList<TColunaLayout>{{"NOME", 150, true}, {"IMEI", 90, false}}));
}

}  // namespace
