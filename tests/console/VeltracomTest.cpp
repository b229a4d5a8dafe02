// The console program itself, headless: every dialog answers with its default
// button and prints its text on standard error.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSqlQuery>
#include <QUuid>

#include "console/TServicos.h"

#include "platform/EnvironmentVariables.h"
#include "platform/MessageBus.h"
#include "platform/MessageWindow.h"
#include "platform/SingleInstance.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"
#include "support/Wait.h"

using namespace platform;

namespace {

TEST(VeltracomTest, ASecondConsoleSaysSoAndTouchesNothing) {
    qputenv(env::kBusPrefix.name, QUuid::createUuid().toString(QUuid::Id128).left(12).toLatin1() + "-");
    SingleInstance primeiro(kLockConsole);
    ASSERT_TRUE(primeiro.tryLock());

    // The transmitter's and the receiver's windows write down what reaches them.
    QStringList recebidas;
    QList<MessageWindow*> janelas;
    for (const QString& classe : {kJanelaTransmissor, kJanelaReceptor}) {
        auto* janela = new MessageWindow(classe);
        for (const quint32 msg : {CMD_FECHAR_TX_EVENTOS, CMD_FECHAR_RX_EVENTOS, CMD_PARAR_ENVIAR_EVENTO,
                                  CMD_RAPAR_RECEBER_EVENTO, CMD_REINICIAR_ENVIAR_EVENTO})
            janela->onMessage(msg, [&, classe, msg](qint64, qint64) {
                recebidas << QString("%1 %2").arg(classe).arg(msg);
                return qint64(1);
            });
        ASSERT_TRUE(janela->listen());
        janelas << janela;
    }

    QProcess console;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.insert(env::kDialogosPadrao.name, "1");
    console.setProcessEnvironment(ambiente);
    console.start(testsupport::programDir() + "/Veltracom", {});
    ASSERT_TRUE(console.waitForStarted());
    EXPECT_TRUE(testsupport::waitUntil([&] { return console.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(console.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(console.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(console.readAllStandardError()).split('\n').contains("Esse software já está sendo executado"));
    EXPECT_TRUE(recebidas.isEmpty()) << recebidas.join(", ").toStdString();
    qDeleteAll(janelas);
    qunsetenv(env::kBusPrefix.name);
}

TEST(VeltracomTest, WithoutUserManagementTheFirstLoginStartsTheTransmitterAndTheReceiver) {
    qputenv(env::kBusPrefix.name, QUuid::createUuid().toString(QUuid::Id128).left(12).toLatin1() + "-");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::TestDatabase db;
    {
        QSqlDatabase banco = db.open("teste");
        ASSERT_TRUE(QSqlQuery(banco).exec(QString("update CONFIGURACAO set PORTA = %1, "
                                                  "GERENCIAMENTO_DE_USUARIOS_HAB = 'F'")
                                              .arg(testsupport::freePort())));
        ASSERT_TRUE(QSqlQuery(banco).exec("update MONITORAMENTO set PORTA_SERIAL = 7"));
    }
    testsupport::TestFolder pasta{db};
    pasta.addConfigLine("[PORTAS_SERIAIS]");
    pasta.addConfigLine("COM7=" + pasta.path() + "sem-porta");

    QProcess console;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(env::kDialogosPadrao.name, "1");
    console.setProcessEnvironment(ambiente);
    console.start(testsupport::programDir() + "/Veltracom", {});
    ASSERT_TRUE(console.waitForStarted());
    const auto ambos = [] { return windowExists(kJanelaTransmissor) && windowExists(kJanelaReceptor); };
    EXPECT_TRUE(testsupport::waitUntil(ambos, 60000)) << console.readAllStandardError().toStdString();

    console::TServicos(testsupport::programDir()).FecharServicos();
    console.kill();
    console.waitForFinished();
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv(env::kBusPrefix.name);
}

}  // namespace
