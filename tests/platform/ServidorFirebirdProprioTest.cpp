/*
 * Exercises the control of a real Firebird server that belongs to one root folder: whether there
 * is a server to restart, what is reported when a file of the root is unusable, and a full restart
 * beside a second server that must not be touched. preparaRaiz supplies the start script the
 * control looks for. The restart test proves its result through connections and through the
 * process ids kept in each root.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "platform/Clock.h"
#include "platform/ReinicioServidorFirebird.h"
#include "platform/ServidorFirebirdProprio.h"
#include "support/ServidorFirebird.h"
#include "support/Wait.h"

namespace {

using platform::ServidorFirebirdProprio;

// The server the guard starts from a root, as scripts/start-system makes it.
void preparaRaiz(const QString& raiz) {
    QDir().mkpath(raiz + "/bin");
    QFile inicio(raiz + "/bin/firebird");
    ASSERT_TRUE(inicio.open(QIODevice::WriteOnly));
    // exec replaces the shell, so the server keeps the process id of the script that was started.
    inicio.write("#!/bin/sh\nunset FIREBIRD_BOOT_BUILD\nexec /usr/sbin/firebird \"$@\"\n");
    inicio.setPermissions(inicio.permissions() | QFileDevice::ExeOwner);
}

QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

bool conecta(const testsupport::ServidorFirebird& servidor, const QString& nome) {
    bool ok = false;
    {
        QSqlDatabase banco = servidor.abre(servidor.raiz() + "/security3.fdb", nome);
        ok = banco.isOpen() && QSqlQuery("select 1 from rdb$database", banco).next();
    }
    QSqlDatabase::removeDatabase(nome);
    return ok;
}

TEST(ServidorFirebirdProprio, NadaAReiniciarSemRaizSemServidorOuComOMotorEmbutido) {
    QTemporaryDir semInicio;
    QTemporaryDir comInicio;
    preparaRaiz(comInicio.path());
    // Each of the three refusals lacks one thing: the root, its bin/firebird, or the host. The
    // last line has them all.
    EXPECT_FALSE(ServidorFirebirdProprio("", "127.0.0.1", 3051).Proprio());
    EXPECT_FALSE(ServidorFirebirdProprio(semInicio.path(), "127.0.0.1", 3051).Proprio());
    EXPECT_FALSE(ServidorFirebirdProprio(comInicio.path(), "", 3051).Proprio());
    EXPECT_TRUE(ServidorFirebirdProprio(comInicio.path(), "127.0.0.1", 3051).Proprio());
}

// A file of the root the user cannot read or write (here a folder in its
// place, which root cannot use either) is named; nothing is signalled or
// started.
TEST(ServidorFirebirdProprio, UmArquivoDaRaizInutilizavelENomeadoComoACausa) {
    QTemporaryDir raiz;
    preparaRaiz(raiz.path());
    ServidorFirebirdProprio controle(raiz.path(), "127.0.0.1", testsupport::freePort());
    ASSERT_TRUE(QDir(raiz.path()).mkdir("guard.pid"));
    EXPECT_TRUE(controle.Parar().startsWith("não foi possível ler " + raiz.path() + "/guard.pid"));
    // Cleared so that the start below can fail only on fbguard.out, and so that the later check
    // for guard.pid shows that the failed start left none.
    ASSERT_TRUE(QDir(raiz.path()).rmdir("guard.pid"));
    ASSERT_TRUE(QDir(raiz.path()).mkdir("fbguard.out"));
    EXPECT_TRUE(controle.Iniciar().startsWith("não foi possível gravar " + raiz.path() + "/fbguard.out"));
    EXPECT_FALSE(QFileInfo::exists(raiz.path() + "/guard.pid"));
    EXPECT_FALSE(controle.Rodando());
}

TEST(ServidorFirebirdProprio, ReiniciaOServidorDaSuaRaizEDeixaOsOutros) {
    testsupport::ServidorFirebird outro;
    outro.inicia();
    const QByteArray pidOutro = conteudo(outro.raiz() + "/fbguard.pid");

    testsupport::ServidorFirebird nosso;
    preparaRaiz(nosso.raiz());
    ServidorFirebirdProprio controle(nosso.raiz(), "127.0.0.1", nosso.porta());
    ASSERT_TRUE(controle.Proprio());
    EXPECT_FALSE(controle.Rodando());
    // An empty text says only that the command went out; the server is up once a connection
    // succeeds, and only then is its process id read.
    EXPECT_EQ(controle.Iniciar(), "");
    ASSERT_TRUE(testsupport::waitUntil([&] { return conecta(nosso, "antes"); }, 30000));
    const QByteArray servidorAntes = conteudo(nosso.raiz() + "/server.pid");
    ASSERT_FALSE(servidorAntes.isEmpty());

    EXPECT_EQ(platform::ReinicioServidorFirebird(
                  controle, platform::Clock::system(), [](int ms) { testsupport::pause(ms); }, 30000)
                  .Executa(),
              "");

    EXPECT_TRUE(testsupport::waitUntil([&] { return conecta(nosso, "depois"); }, 30000));
    // A connection alone would also succeed if the server had never gone down; a different process
    // id shows that it was really replaced.
    EXPECT_NE(conteudo(nosso.raiz() + "/server.pid"), servidorAntes);
    EXPECT_TRUE(conecta(outro, "outro"));
    EXPECT_EQ(conteudo(outro.raiz() + "/fbguard.pid"), pidOutro);

    // This server was started through controle, so it is stopped the same way, and the wait keeps
    // it from outliving the test.
    controle.Parar();
    EXPECT_TRUE(testsupport::waitUntil([&] { return !controle.Rodando(); }, 30000));
}

}  // namespace
