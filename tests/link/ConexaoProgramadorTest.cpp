/*
 * Checks where the programmer database's connection settings and file path come from. Settings
 * start from defaults, are overridden by the ini file and then by environment variables, and are
 * joined into a database name. The path test builds a small folder tree and watches the choice
 * change once a file exists below the program.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "link/ConexaoProgramador.h"

using namespace enlace;

namespace {

// The file is closed when f goes out of scope, so the text is on disk before the caller reads it.
void escreve(const QString& caminho, const QByteArray& texto) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

}  // namespace

TEST(ConexaoProgramador, SettingsFromDefaultsFileAndEnvironment) {
    QTemporaryDir pasta;
    const QString ini = pasta.filePath("config.ini");
    // The ini file does not exist yet, so the values are the defaults.
    const TConfigBancoProgramador padrao = LeConfigBancoProgramador(ini);
    EXPECT_EQ(padrao.ip, "127.0.0.1");
    EXPECT_EQ(padrao.porta, "3054");
    EXPECT_EQ(padrao.usuario, "SYSDBA");
    EXPECT_EQ(NomeBancoProgramador(padrao, "/p/db/KRV2.fdb"), "127.0.0.1/3054:/p/db/KRV2.fdb");

    // Written as Latin-1, one byte per accented letter of the section name. The key with an empty
    // value replaces the default IP, while the missing port key leaves 3054.
    escreve(ini,
            QString::fromUtf8("[CONFIGURAÇÕES]\r\nKRV2_IP=\r\nKRV2_USUARIO=PROG\r\nKRV2_SENHA=segredo\r\n").toLatin1());
    const TConfigBancoProgramador lido = LeConfigBancoProgramador(ini);
    EXPECT_EQ(lido.ip, "");
    EXPECT_EQ(lido.porta, "3054");
    EXPECT_EQ(lido.usuario, "PROG");
    EXPECT_EQ(lido.senha, "segredo");
    // With an empty IP the name is the bare path, without host and port.
    EXPECT_EQ(NomeBancoProgramador(lido, "/p/db/KRV2.fdb"), "/p/db/KRV2.fdb");

    qputenv("VELTRACOM_KRV2_USER", "AMBIENTE");
    qputenv("VELTRACOM_KRV2_PASSWORD", "outro");
    const TConfigBancoProgramador ambiente = LeConfigBancoProgramador(ini);
    // The variables are removed before the checks so that they do not leak into later tests.
    qunsetenv("VELTRACOM_KRV2_USER");
    qunsetenv("VELTRACOM_KRV2_PASSWORD");
    EXPECT_EQ(ambiente.usuario, "AMBIENTE");
    EXPECT_EQ(ambiente.senha, "outro");
}

TEST(ConexaoProgramador, DatabaseBelowTheProgramOrTwoFoldersUp) {
    QTemporaryDir raiz;
    const QString programa = raiz.filePath("a/b");
    ASSERT_TRUE(QDir().mkpath(programa));
    // From a/b, two folders up is the root. The path is returned although no file exists there
    // yet.
    EXPECT_EQ(ArquivoKRV2(programa), raiz.filePath("db/KRV2.fdb"));
    ASSERT_TRUE(QDir().mkpath(programa + "/db"));
    escreve(programa + "/db/KRV2.fdb", "x");
    EXPECT_EQ(ArquivoKRV2(programa), programa + "/db/KRV2.fdb");
}
