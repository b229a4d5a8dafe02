// Programmer starts on a folder of stand-in programs that write down the
// arguments they were started with, one a line.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include "MensagensGravadas.h"
#include "console/TProgramadores.h"
#include "platform/EnvironmentVariables.h"
#include "platform/MessageWindow.h"
#include "platform/Programs.h"
#include "support/ChildProcess.h"
#include "support/Wait.h"

using namespace console;
using enum TTipoProgramador;
using TResultado = TProgramadores::TResultado;

namespace {

const TDispositivoSelecionado T520{"12345", "Dois Nomes", "1.3", "T520"};
const TDispositivoSelecionado Morv{"99887766", "Tres Nomes Juntos", "1.05", "ZENTRA100MORV"};

class ProgramadoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Window classes of this test's own, so tests run side by side.
        qputenv(platform::env::kBusPrefix.name, QUuid::createUuid().toString(QUuid::Id128).left(12).toLatin1() + "-");
    }
    void TearDown() override { qunsetenv(platform::env::kBusPrefix.name); }

    // A program of that name in the folder that writes its arguments to argumentos.txt.
    void programa(const QString& nome) {
        QFile arquivo(pasta.filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > argumentos.tmp && "
            "mv argumentos.tmp argumentos.txt\n");
        arquivo.close();
        ASSERT_TRUE(arquivo.setPermissions(arquivo.permissions() | QFile::ExeOwner));
    }
    // The arguments the program was started with, once it wrote them.
    QStringList argumentos() {
        const QString caminho = pasta.filePath("argumentos.txt");
        if (!testsupport::waitUntil([&] { return QFile::exists(caminho); })) return {"<não iniciado>"};
        QFile arquivo(caminho);
        arquivo.open(QIODevice::ReadOnly);
        QStringList linhas = QString::fromUtf8(arquivo.readAll()).split('\n');
        linhas.removeLast();  // after the last line's end
        QFile::remove(caminho);
        return linhas;
    }
    TResultado roda(TTipoProgramador tipo, const TDispositivoSelecionado& dispositivo) {
        return TProgramadores(mensagens, pasta.path()).Rodar(tipo, dispositivo, 2034, {"TTFT", "FTTF"});
    }

    QTemporaryDir pasta;
    MensagensGravadas mensagens;
};

TEST_F(ProgramadoresTest, StartsTheProgrammerUnlessItsWindowIsOpen) {
    programa("ProgramadorT520");
    ASSERT_EQ(roda(tpProgT520, T520), TResultado::Iniciado);
    EXPECT_EQ(argumentos(), QStringList({"-IKRV12345", "-PKRV2034", "-NKRVDois Nomes", "-TKRV", "-VKRV1.3"}));

    // The module programmer's main window is open: a second click starts nothing.
    platform::MessageWindow janela("TfrmMainProgramadorT520");
    ASSERT_TRUE(janela.listen());
    EXPECT_EQ(roda(tpProgT520, T520), TResultado::EmExecucao);
    EXPECT_EQ(roda(tpProgT520Local, T520), TResultado::EmExecucao);
    EXPECT_TRUE(mensagens.erros.isEmpty()) << "a programmer that runs is not named";
    EXPECT_FALSE(QFile::exists(pasta.filePath("argumentos.txt")));
}

TEST_F(ProgramadoresTest, AMissingProgramIsNamedAKindWithoutProgramStartsNothing) {
    EXPECT_EQ(roda(tpProgZentra20, T520), TResultado::NaoIniciado);
    ASSERT_EQ(mensagens.erros.size(), 1);
    EXPECT_TRUE(
        mensagens.erros[0].startsWith(QString::fromUtf8("Não foi possível iniciar o programa ProgramadorZen20.")))
        << mensagens.erros[0].toStdString();
    EXPECT_TRUE(mensagens.erros[0].contains(pasta.filePath("ProgramadorZen20"))) << "where it was looked for";

    EXPECT_EQ(roda(tpProgZentrasV3Local, T520), TResultado::NadaAIniciar);
    EXPECT_EQ(roda(tpProgZentra20V3Monitorar, T520), TResultado::NadaAIniciar);
    EXPECT_EQ(mensagens.erros.size(), 1);
}

TEST_F(ProgramadoresTest, OutsideProgrammerIsKnownRunningByItsProcess) {
    programa("Programador Linha Tervia");
    ASSERT_EQ(roda(tpProgZentra100Morv, Morv), TResultado::Iniciado);
    EXPECT_EQ(argumentos(), QStringList({"Prog", "Zentra100", "99887766", "1.05", "2034", "127.0.0.1",
                                         "TresKRVESPACONomesKRVESPACOJuntos", "TTFT", "FTTF"}));

    // A process of that name runs (from any folder): it is not started again.
    QTemporaryDir outra;
    ASSERT_TRUE(QFile::copy("/bin/sleep", outra.filePath("Programador Linha Tervia")));
    QProcess emExecucao;
    testsupport::endWithTest(emExecucao);
    emExecucao.start(outra.filePath("Programador Linha Tervia"), {"60"});
    ASSERT_TRUE(emExecucao.waitForStarted());
    ASSERT_TRUE(testsupport::waitUntil([] { return platform::programaEmExecucao("Programador Linha Tervia"); }));
    EXPECT_EQ(roda(tpProgZentra100MorvMonitorar, Morv), TResultado::EmExecucao);
    emExecucao.kill();
    emExecucao.waitForFinished();
}

}  // namespace
