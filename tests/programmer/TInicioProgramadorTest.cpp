/*
 * Starts the program on a prepared database folder and checks what TInicioProgramador makes of it:
 * the login decision, the modes and product taken from the command line, and the error kept when
 * the database can't be opened. Each test builds the folder and the log first, then the start
 * object that uses both, and reads the day's log file back from the folder.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>

#include "../link/JanelasFalsas.h"
#include "PastaKRV2.h"
#include "link/TDM.h"
#include "platform/TLogProgramador.h"
#include "programmer/TInicioProgramador.h"

using namespace programador;

namespace {

// Rebuilds the log's file name from today's date: 17/12/2026 loses its slashes and gives
// LOGS/ProgramadorZen2017122026.txt. A file that can't be opened reads as empty, so a text's
// absence means something only after another text was found.
QByteArray logDoDia(const PastaKRV2& pasta) {
    QFile f(pasta.pasta() + "LOGS/ProgramadorZen20" + QDate::currentDate().toString("dd/MM/yyyy").remove('/') + ".txt");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(TInicioProgramador, AnOldDatabaseStartsWithoutLoginThenAsksForTheFirstUser) {
    PastaKRV2 pasta(true);
    TJanelasFalsas janelas;
    platform::TLogProgramador log(pasta.pasta(), "ProgramadorZen20");
    {
        TInicioProgramador inicio(pasta.pasta(), janelas, log);
        ASSERT_TRUE(inicio.Inicia({"-IKRV356000000000005", "-VKRV3.0", "-TKRVZENTRA8ORVEL", "-MKRVT"}))
            << inicio.Erro().toStdString();
        EXPECT_EQ(inicio.Login(), TDecisaoLogin::Nenhum) << "PEDESENHA was only just added";
        EXPECT_TRUE(inicio.DM().ModoDireto);
        EXPECT_TRUE(inicio.DM().ModoMonitor);
        EXPECT_EQ(inicio.DM().Produto, 162);
        EXPECT_EQ(inicio.DM().IdDispositivo, "356000000000005");
        EXPECT_EQ(inicio.DM().LinhaComando, "-IKRV356000000000005-VKRV3.0-TKRVZENTRA8ORVEL-MKRVT")
            << "kept, and logged";
        EXPECT_TRUE(logDoDia(pasta).contains("command line: -IKRV356000000000005"));
    }
    // The first start leaves PEDESENHA without a value, so it is set by hand before the second
    // start can ask for the first user.
    pasta.executa("update CONFIG set PEDESENHA = 'T'");
    pasta.fecha();
    TInicioProgramador inicio(pasta.pasta(), janelas, log);
    ASSERT_TRUE(inicio.Inicia({}));
    EXPECT_EQ(inicio.Login(), TDecisaoLogin::PrimeiroUsuario);
    EXPECT_FALSE(inicio.DM().ModoDireto);
    EXPECT_TRUE(inicio.DM().ModoFone);
}

TEST(TInicioProgramador, AMissingDatabaseIsReportedAndLoggedWithoutThePassword) {
    PastaKRV2 pasta(false, "KRV2_SENHA=segredo-de-teste\r\n");
    // The folder already carries the password when the file goes away, so the failing start could
    // repeat it in its message or log.
    QFile::remove(pasta.banco());
    TJanelasFalsas janelas;
    platform::TLogProgramador log(pasta.pasta(), "ProgramadorZen20");
    TInicioProgramador inicio(pasta.pasta(), janelas, log);
    EXPECT_FALSE(inicio.Inicia({}));
    EXPECT_TRUE(inicio.Erro().startsWith(QString::fromUtf8("Não foi possível abrir o banco de dados")))
        << inicio.Erro().toStdString();
    EXPECT_FALSE(inicio.Erro().contains("segredo-de-teste"));
    const QByteArray registro = logDoDia(pasta);
    EXPECT_TRUE(registro.contains(inicio.Erro().toUtf8())) << registro.constData();
    EXPECT_FALSE(registro.contains("segredo-de-teste"));
}

}  // namespace
