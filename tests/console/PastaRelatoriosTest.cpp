/*
 * Checks the path proposed for a saved report, with the home variable set to a temporary folder.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "console/PastaRelatorios.h"
#include "platform/EnvironmentVariables.h"

namespace {

TEST(PastaRelatorios, OsDialogosDoRelatorioAbremEmRelatoriosDaPastaDoSistema) {
    QTemporaryDir pasta;
    qputenv(platform::env::kHome.name, pasta.path().toUtf8());
    const QString proposto = console::ArquivoRelatorioProposto();
    // The folder started empty, so the Relatorios checked below was created by the call above.
    qunsetenv(platform::env::kHome.name);
    EXPECT_EQ(proposto, pasta.path() + "/Relatorios/relatorio.pdf");
    EXPECT_TRUE(QFileInfo(pasta.path() + "/Relatorios").isDir());
    EXPECT_TRUE(QFileInfo(pasta.path() + "/Relatorios").isWritable());
}

}  // namespace
