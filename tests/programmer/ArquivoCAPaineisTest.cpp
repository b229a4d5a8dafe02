#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/IniFile.h"
#include "programmer/ArquivoCAPaineis.h"

using namespace programador;

// The CA file of the panels' TLS link as config.ini names it: none without
// the file or the key, a relative path from the program's folder.
TEST(ArquivoCAPaineis, DoConfigIniDaPastaDoPrograma) {
    QTemporaryDir pasta;
    EXPECT_EQ(ArquivoCAPaineis(pasta.path()), "") << "no config.ini";
    platform::IniFile ini(QDir(pasta.path()).filePath("config.ini"));
    const QString secao = QString::fromUtf8("CONFIGURAÇÕES");
    ini.writeString(secao, "KRV2_IP", "127.0.0.1");
    ini.save();
    EXPECT_EQ(ArquivoCAPaineis(pasta.path()), "") << "no key";
    const struct {
        const char* valor;
        QString arquivo;
    } casos[] = {
        {"certificados/ca.pem", QDir(pasta.path()).filePath("certificados/ca.pem")},
        {"/etc/veltracom/ca.pem", "/etc/veltracom/ca.pem"},
        {"  ", ""},
    };
    for (const auto& c : casos) {
        ini.writeString(secao, kChaveArquivoCAPaineis, c.valor);
        ini.save();
        EXPECT_EQ(ArquivoCAPaineis(pasta.path()), c.arquivo) << c.valor;
    }
}
