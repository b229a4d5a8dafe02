/*
 * Checks the rules that turn a grid cell's stored value into what is drawn: its text, whether it
 * is red, its icon and its signal level. They are plain functions called with literals, so no grid
 * or database is needed.
 */
#include <gtest/gtest.h>

#include <QList>

#include "console/RegrasCelula.h"

using namespace console;

namespace {

TEST(RegrasCelulaTest, TextosDosTipos) {
    EXPECT_EQ(TextoExibido("T520NOVO"), "T520");
    EXPECT_EQ(TextoExibido("DORVEX"), "OUTRO");
    EXPECT_EQ(TextoExibido("SELVURA"), "OUTRO");
    EXPECT_EQ(TextoExibido("T520ORVEL"), "T520ORVEL");
    EXPECT_TRUE(TextoVermelho("ABERTA"));
    EXPECT_TRUE(TextoVermelho("ACIONADA"));
    EXPECT_TRUE(TextoVermelho("ARMADA"));
    EXPECT_FALSE(TextoVermelho("FECHADA"));
}

TEST(RegrasCelulaTest, Icones) {
    EXPECT_EQ(IconeDaCelula("STATUS", "STATUS", "ON-LINE"), TIcone::OnLine);
    EXPECT_EQ(IconeDaCelula("STATUS", "STATUS", "OFF-LINE"), TIcone::OffLine);
    // A device with no status yet counts as off-line.
    EXPECT_EQ(IconeDaCelula("STATUS", "STATUS", ""), TIcone::OffLine);
    EXPECT_EQ(IconeDaCelula("ENVIADO", "ENVIADO", "T"), TIcone::Ok);
    EXPECT_EQ(IconeDaCelula("ENVIADO", "ENVIADO", "F"), TIcone::NaoOk);
    EXPECT_EQ(IconeDaCelula("NOME", "STATUS", "ON-LINE"), TIcone::Nenhum);
}

TEST(RegrasCelulaTest, NivelDoSinal) {
    // Values sit on both sides of each limit: 8 is level 1 and 9 level 2, 22 and 23 part levels 2
    // and 3. Out of range or not a number gives 0, but empty text gives no level.
    const QList<std::pair<QString, std::optional<int>>> casos{
        {"1", 1},  {"8", 1},  {"9", 2}, {"22", 2}, {"23", 3}, {"36", 3},         {"37", 4},
        {"49", 4}, {"50", 0}, {"0", 0}, {"-3", 0}, {"x", 0},  {"", std::nullopt}};
    for (const auto& [texto, nivel] : casos) EXPECT_EQ(NivelSinal(texto), nivel) << texto.toStdString();
}

}  // namespace
