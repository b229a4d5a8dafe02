#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QMutex>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include "console/TServicos.h"
#include "platform/EnvironmentVariables.h"
#include "platform/MessageBus.h"
#include "platform/MessageWindow.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"
#include "support/Wait.h"

using namespace console;
using namespace platform;

namespace {

// Stand-ins of the transmitter's and the receiver's main windows, in a thread
// of their own so that the messages reach them over the bus as they would in
// another program. Each writes down the messages it is sent; a close message
// closes it, unless it is told to hang.
class JanelasDosServicos {
public:
    enum Fechamento { FechaAoPedido, NuncaFecha };

    explicit JanelasDosServicos(const QStringList& classes, Fechamento fechamento = FechaAoPedido) {
        m_raiz.moveToThread(&m_linha);
        m_linha.start();
        QMetaObject::invokeMethod(
            &m_raiz,
            [&] {
                for (const QString& classe : classes) abre(classe, fechamento);
            },
            Qt::BlockingQueuedConnection);
    }
    ~JanelasDosServicos() {
        QMetaObject::invokeMethod(
            &m_raiz, [&] { qDeleteAll(QObjectList(m_raiz.children())); }, Qt::BlockingQueuedConnection);
        m_linha.quit();
        m_linha.wait();
    }

    // "<window class> <message number>", in the order they arrived.
    QStringList recebidas() const {
        QMutexLocker trava(&m_mutex);
        return m_recebidas;
    }

private:
    void abre(const QString& classe, Fechamento fechamento) {
        auto* janela = new MessageWindow(classe, &m_raiz);
        for (const quint32 msg : {CMD_FECHAR_TX_EVENTOS, CMD_FECHAR_RX_EVENTOS, CMD_PARAR_ENVIAR_EVENTO,
                                  CMD_RAPAR_RECEBER_EVENTO, CMD_REINICIAR_ENVIAR_EVENTO})
            janela->onMessage(msg, [=, this](qint64, qint64) {
                QMutexLocker trava(&m_mutex);
                m_recebidas << QStringLiteral("%1 %2").arg(classe).arg(msg);
                const bool fechar = msg == CMD_FECHAR_TX_EVENTOS || msg == CMD_FECHAR_RX_EVENTOS;
                if (fechar && fechamento == FechaAoPedido) janela->deleteLater();
                return qint64(1);
            });
        EXPECT_TRUE(janela->listen()) << janela->errorString().toStdString();
    }

    QThread m_linha;
    QObject m_raiz;  // parent of the windows, in m_linha
    mutable QMutex m_mutex;
    QStringList m_recebidas;
};

class ServicosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Bus names of this test's own, so tests run side by side.
        qputenv(env::kBusPrefix.name, QUuid::createUuid().toString(QUuid::Id128).left(12).toLatin1() + "-");
    }
    void TearDown() override { qunsetenv(env::kBusPrefix.name); }

    static bool algumaJanela() { return windowExists(kJanelaTransmissor) || windowExists(kJanelaReceptor); }

    QTemporaryDir semProgramas;
};

TEST_F(ServicosTest, MessagesGoToTheTransmitterThenTheReceiverAndCloseWaitsForBothWindows) {
    JanelasDosServicos janelas({kJanelaReceptor, kJanelaTransmissor});
    TServicos servicos(semProgramas.path());

    servicos.DesabilitarFuncoesDosServicos();
    EXPECT_EQ(janelas.recebidas(), QStringList({"TFrmMainTx 6469", "TfrmMainRx 6483"}));
    EXPECT_FALSE(servicos.EncerrandoVeltracom());

    EXPECT_TRUE(servicos.FecharServicos());
    EXPECT_FALSE(algumaJanela());
    EXPECT_EQ(janelas.recebidas(),
              QStringList({"TFrmMainTx 6469", "TfrmMainRx 6483", "TFrmMainTx 6462", "TfrmMainRx 6463"}));
    EXPECT_TRUE(servicos.EncerrandoVeltracom());

    servicos.AbrirServicos();  // nothing there to start
    EXPECT_FALSE(servicos.EncerrandoVeltracom());
    EXPECT_FALSE(algumaJanela());
}

TEST_F(ServicosTest, AProgramThatDoesNotRunGetsNothing) {
    TServicos servicos(semProgramas.path());
    servicos.DesabilitarFuncoesDosServicos();
    EXPECT_TRUE(servicos.FecharServicos());

    JanelasDosServicos receptor({kJanelaReceptor});
    servicos.DesabilitarFuncoesDosServicos();
    EXPECT_TRUE(servicos.FecharServicos());
    EXPECT_EQ(receptor.recebidas(), QStringList({"TfrmMainRx 6483", "TfrmMainRx 6463"}));
}

TEST_F(ServicosTest, CloseGivesUpOnAWindowThatStaysOpen) {
    JanelasDosServicos janelas({kJanelaTransmissor}, JanelasDosServicos::NuncaFecha);
    TServicos servicos(semProgramas.path());
    EXPECT_FALSE(servicos.FecharServicos());
    EXPECT_EQ(janelas.recebidas(), QStringList({"TFrmMainTx 6462"}));
}

// The built transmitter and receiver, started and closed as the console does
// at its first login and at its end, on a folder and database of their own.
class ServicosReaisTest : public ServicosTest {
protected:
    static constexpr int EsperaMs = 30000;  // generous: a loaded machine starts many programs at once

    void SetUp() override {
        ServicosTest::SetUp();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QSqlDatabase banco = db.open("teste");
        // Ports of this test's own; a serial port that does not exist.
        ASSERT_TRUE(QSqlQuery(banco).exec(QString("update CONFIGURACAO set PORTA = %1").arg(testsupport::freePort())));
        ASSERT_TRUE(QSqlQuery(banco).exec("update MONITORAMENTO set PORTA_SERIAL = 7"));
        pasta.addConfigLine("[PORTAS_SERIAIS]");
        pasta.addConfigLine("COM7=" + pasta.path() + "sem-porta");
    }
    void TearDown() override {
        if (algumaJanela()) servicos.FecharServicos();  // a failed test leaves nothing running
        ServicosTest::TearDown();
    }

    static bool ambasAsJanelas() { return windowExists(kJanelaTransmissor) && windowExists(kJanelaReceptor); }
    QByteArray logDoReceptor() const {
        QFile log(pasta.path() + "LOGS/Relatorio" + QDate::currentDate().toString("ddMMyyyy") + ".txt");
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    testsupport::TestDatabase db;
    testsupport::TestFolder pasta{db};
    TServicos servicos{testsupport::programDir()};
};

TEST_F(ServicosReaisTest, StartedClosedAndStartedAgainReachable) {
    servicos.AbrirServicos();
    ASSERT_TRUE(testsupport::waitUntil(ambasAsJanelas, EsperaMs));
    servicos.DesabilitarFuncoesDosServicos();

    // The first login's order: close what runs, then start both again. The
    // new copies find their names free, so the console reaches them.
    ASSERT_TRUE(servicos.FecharServicos());
    EXPECT_FALSE(algumaJanela());
    servicos.AbrirServicos();
    ASSERT_TRUE(testsupport::waitUntil(ambasAsJanelas, EsperaMs));

    ASSERT_TRUE(servicos.FecharServicos());
    EXPECT_FALSE(algumaJanela());
    EXPECT_FALSE(logDoReceptor().contains("Outro receptor"));
}

}  // namespace
