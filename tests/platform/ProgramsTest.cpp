/*
 * Checks how a program name in the Windows style leads to an executable in a given folder, how
 * that executable is started with its arguments, and how running copies are found and ended by
 * name. The tests use real processes: a shell script that reports back through a file, and copies
 * of /bin/sleep. Since these run on their own, their effects are polled with waitUntil.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "TestProcess.h"
#include "platform/Programs.h"

using namespace platform;
using platformtest::TestProcess;
using platformtest::waitUntil;

namespace {

QByteArray ler(const QString& caminho) {
    QFile file(caminho);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Programs, ExeNamesMeanTheProgramBesideUs) {
    EXPECT_EQ(nomeDoPrograma("ServicoVeltracomRX2.exe"), "ServicoVeltracomRX2");
    EXPECT_EQ(nomeDoPrograma("ProgramadorT520.EXE"), "ProgramadorT520");
    EXPECT_EQ(nomeDoPrograma("Veltracom"), "Veltracom");
    EXPECT_EQ(arquivoDoPrograma("/opt/krv/", "Programador Linha Tervia.exe"), "/opt/krv/Programador Linha Tervia");
    EXPECT_EQ(arquivoDoPrograma("/opt/krv", "servicoVeltracomTX2.exe"), "/opt/krv/servicoVeltracomTX2");
    // Names with nothing left once .exe is cut, with a slash, or made of dots alone give an empty
    // path, so a name cannot lead out of the folder.
    for (const char* invalido : {"", ".exe", "../x.exe", "a/b", "..", "."})
        EXPECT_EQ(arquivoDoPrograma("/opt/krv", invalido), QString()) << invalido;
}

TEST(Programs, StartsASiblingDetachedWithItsArguments) {
    QTemporaryDir pasta;
    const QString script = pasta.filePath("Irmao");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first line written is the working directory, then comes one line per argument, which
    // shows that quotes and spaces arrive unsplit. The mv makes args.txt appear complete, so
    // waiting for it to exist cannot lead to reading half a file.
    file.write("#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > args.tmp && mv args.tmp args.txt\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(file.permissions() | QFile::ExeOwner));

    QString erro;
    ASSERT_TRUE(iniciaPrograma(pasta.path() + "/", "Irmao.exe", {"-IKRV12345", "-NKRV\"dois nomes\""}, &erro))
        << erro.toStdString();
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(pasta.filePath("args.txt")); }));
    EXPECT_EQ(ler(pasta.filePath("args.txt")),
              QDir(pasta.path()).canonicalPath().toUtf8() + "\n-IKRV12345\n-NKRV\"dois nomes\"\n");

    EXPECT_FALSE(iniciaPrograma(pasta.path(), "Ausente.exe", {}, &erro));
    EXPECT_FALSE(erro.isEmpty());
}

TEST(Programs, FindsAndEndsOnlyTheExactName) {
    // Two copies of one long-running program under names that differ only at the end.
    QTemporaryDir pasta;
    const QString nome = QStringLiteral("ServicoTeste%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(QFile::copy("/bin/sleep", pasta.filePath(nome)));
    // Linux keeps only 15 characters in a process's comm name. ServicoTeste has 12, so with a
    // process id of three or more digits both copies look the same there, and the match has to use
    // a longer source.
    ASSERT_TRUE(QFile::copy("/bin/sleep", pasta.filePath(nome + "X")));
    TestProcess alvo(pasta.filePath(nome), {"60"});
    TestProcess vizinho(pasta.filePath(nome + "X"), {"60"});
    ASSERT_TRUE(alvo.process().waitForStarted());
    ASSERT_TRUE(vizinho.process().waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return programaEmExecucao(nome) && programaEmExecucao(nome + "X"); }));

    EXPECT_EQ(processosDoPrograma(nome + ".exe"), QList<qint64>{alvo.process().processId()});
    EXPECT_FALSE(programaEmExecucao(nome.left(nome.size() - 1)));
    EXPECT_FALSE(programaEmExecucao(nome.toLower()));

    EXPECT_TRUE(encerraPrograma(nome + ".exe"));
    EXPECT_TRUE(alvo.finished());
    EXPECT_EQ(vizinho.process().state(), QProcess::Running);
    EXPECT_FALSE(encerraPrograma(nome));
}

}  // namespace
