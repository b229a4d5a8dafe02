// The console program itself, headless: every dialog answers with its default
// button and prints its text on standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSqlQuery>
#include <QUuid>
#include <csignal>
#include <optional>

#include "console/TServicos.h"
#include "platform/EnvironmentVariables.h"
#include "platform/MessageBus.h"
#include "platform/MessageWindow.h"
#include "platform/SingleInstance.h"
#include "support/ChildProcess.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"
#include "support/Wait.h"

using namespace platform;

namespace {

const QList<quint32> MensagensDoConsole{CMD_FECHAR_TX_EVENTOS, CMD_FECHAR_RX_EVENTOS, CMD_PARAR_ENVIAR_EVENTO,
                                        CMD_RAPAR_RECEBER_EVENTO, CMD_REINICIAR_ENVIAR_EVENTO};

// Stand-ins for the transmitter's and the receiver's windows: they write
// down, in one list, what reaches them. With fecham set, each goes away on its
// close message, as the real programs do.
struct JanelasGravadas {
    explicit JanelasGravadas(bool fecham = false) {
        for (const QString& classe : {kJanelaTransmissor, kJanelaReceptor}) {
            auto* janela = new MessageWindow(classe);
            for (const quint32 msg : MensagensDoConsole)
                janela->onMessage(msg, [this, janela, classe, msg, fecham](qint64, qint64) {
                    recebidas << QString("%1 %2").arg(classe).arg(msg);
                    if (fecham && (msg == CMD_FECHAR_TX_EVENTOS || msg == CMD_FECHAR_RX_EVENTOS)) janela->deleteLater();
                    return qint64(1);
                });
            EXPECT_TRUE(janela->listen());
            janelas << janela;
        }
    }
    ~JanelasGravadas() { qDeleteAll(janelas); }

    QStringList recebidas;
    QList<QPointer<MessageWindow>> janelas;
};

// The process of a program of the build started on this test's bus: its
// pid and its start time in clock ticks since boot, or nothing.
std::optional<std::pair<qint64, qint64>> processoDoPrograma(const QString& programa) {
    const QString caminho = testsupport::programDir() + "/" + programa;
    const QByteArray nulo(1, '\0');
    const QByteArray barramento = nulo + env::kBusPrefix.name + "=" + qgetenv(env::kBusPrefix.name) + nulo;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        if (QFileInfo(QString("/proc/%1/exe").arg(pid)).symLinkTarget() != caminho) continue;
        QFile ambiente(QString("/proc/%1/environ").arg(pid));
        if (!ambiente.open(QIODevice::ReadOnly) || !(nulo + ambiente.readAll()).contains(barramento)) continue;
        QFile stat(QString("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // The fields after the command's closing parenthesis; the start time is field 22.
        const QList<QByteArray> campos = stat.readAll().split(')').last().trimmed().split(' ');
        return std::pair{pid.toLongLong(), campos.value(19).toLongLong()};
    }
    return std::nullopt;
}

TEST(VeltracomTest, ASecondConsoleSaysSoAndTouchesNothing) {
    qputenv(env::kBusPrefix.name, QUuid::createUuid().toString(QUuid::Id128).left(12).toLatin1() + "-");
    SingleInstance primeiro(kLockConsole);
    ASSERT_TRUE(primeiro.tryLock());

    JanelasGravadas janelas;

    QProcess console;
    testsupport::endWithTest(console);  // before the environment is copied: the programs it starts carry the mark
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.insert(env::kDialogosPadrao.name, "1");
    console.setProcessEnvironment(ambiente);
    console.start(testsupport::programDir() + "/Veltracom", {});
    ASSERT_TRUE(console.waitForStarted());
    EXPECT_TRUE(testsupport::waitUntil([&] { return console.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(console.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(console.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(console.readAllStandardError())
                    .split('\n')
                    .contains("Esse software já está sendo executado"));
    EXPECT_TRUE(janelas.recebidas.isEmpty()) << janelas.recebidas.join(", ").toStdString();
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
    testsupport::endWithTest(console);  // before the environment is copied: the programs it starts carry the mark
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

// The real messages in their order: both programs muted at start-up, closed
// and started at the first login; asked to end, the console leaves as by
// "Sair": it mutes and closes them, runs the maintenance (the database client
// library must not have closed its connection first), writes config.ini and
// exits.
TEST(VeltracomTest, TheConsoleMutesClosesAndStartsTheOtherProgramsAndClosesThemWhenItEnds) {
    qputenv(env::kBusPrefix.name, QUuid::createUuid().toString(QUuid::Id128).left(12).toLatin1() + "-");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::TestDatabase db;
    {
        QSqlDatabase banco = db.open("teste");
        ASSERT_TRUE(QSqlQuery(banco).exec(QString("update CONFIGURACAO set PORTA = %1, "
                                                  "GERENCIAMENTO_DE_USUARIOS_HAB = 'F'")
                                              .arg(testsupport::freePort())));
        ASSERT_TRUE(QSqlQuery(banco).exec("update MONITORAMENTO set PORTA_SERIAL = 7"));
        banco.close();  // the maintenance needs the console alone on the file
    }
    testsupport::TestFolder pasta{db};
    pasta.addConfigLine("[PORTAS_SERIAIS]");
    pasta.addConfigLine("COM7=" + pasta.path() + "sem-porta");
    JanelasGravadas antigas(true);

    QProcess console;
    testsupport::endWithTest(console);  // before the environment is copied: the programs it starts carry the mark
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(env::kDialogosPadrao.name, "1");
    console.setProcessEnvironment(ambiente);
    console.start(testsupport::programDir() + "/Veltracom", {});
    ASSERT_TRUE(console.waitForStarted());
    const auto ambos = [] { return windowExists(kJanelaTransmissor) && windowExists(kJanelaReceptor); };
    const auto nenhum = [] { return !windowExists(kJanelaTransmissor) && !windowExists(kJanelaReceptor); };
    ASSERT_TRUE(testsupport::waitUntil([&] { return antigas.recebidas.size() == 4 && ambos(); }, 60000))
        << antigas.recebidas.join(", ").toStdString() << console.readAllStandardError().toStdString();
    EXPECT_EQ(antigas.recebidas, (QStringList{QString("TFrmMainTx %1").arg(CMD_PARAR_ENVIAR_EVENTO),
                                              QString("TfrmMainRx %1").arg(CMD_RAPAR_RECEBER_EVENTO),
                                              QString("TFrmMainTx %1").arg(CMD_FECHAR_TX_EVENTOS),
                                              QString("TfrmMainRx %1").arg(CMD_FECHAR_RX_EVENTOS)}));
    // Started in that order: the transmitter first.
    const auto transmissor = processoDoPrograma("ServicoVeltracomTX2");
    const auto receptor = processoDoPrograma("ServicoVeltracomRX2");
    ASSERT_TRUE(transmissor && receptor);
    EXPECT_LE(transmissor->second, receptor->second);
    if (transmissor->second == receptor->second) EXPECT_LT(transmissor->first, receptor->first);

    const auto numEventosGravado = [&] {
        QFile ini(pasta.path() + "config.ini");
        return ini.open(QIODevice::ReadOnly) && ini.readAll().contains("Num_Eventos=");
    };
    EXPECT_FALSE(numEventosGravado());

    const QString bd = db.folder() + "BD.FDB";
    const auto inode = [](const QString& arquivo) -> quint64 {
        struct stat dados {};
        return ::stat(QFile::encodeName(arquivo).constData(), &dados) == 0 ? dados.st_ino : 0;
    };
    const quint64 antes = inode(bd);
    console.readAllStandardError();
    ::kill(console.processId(), SIGTERM);
    EXPECT_TRUE(testsupport::waitUntil([&] { return console.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(console.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(console.exitCode(), 0);
    EXPECT_TRUE(testsupport::waitUntil(nenhum, 15000)) << "the receiver and the transmitter end with the console";
    EXPECT_TRUE(numEventosGravado()) << "config.ini is written on the way out";
    const QString saida = QString::fromUtf8(console.readAllStandardError());
    EXPECT_FALSE(saida.contains(QString::fromUtf8("Não foi possível fazer manutenção"))) << saida.toStdString();
    EXPECT_NE(inode(bd), antes) << "the maintenance restored the database into a new BD.FDB";
    EXPECT_EQ(inode(db.folder() + "BD_BKP.FDB"), antes);

    if (!nenhum()) console::TServicos(testsupport::programDir()).FecharServicos();
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv(env::kBusPrefix.name);
}

}  // namespace
