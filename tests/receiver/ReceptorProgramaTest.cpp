#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QUuid>

#include "platform/MessageBus.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"
#include "support/Wait.h"

using testsupport::waitUntil;

namespace {

// The real receiver program on a folder and database of its own.
class ReceptorProgramaTest : public ::testing::Test {
protected:
    void SetUp() override {
        conexao = db.open("teste");
        executa(QString("update CONFIGURACAO set PORTA = %1").arg(portaDispositivos));
        executa("insert into CLIENTE (ID_PRODUTO, IMEI, STATUS, SITUACAO) values ('P1', '1', 'ON-LINE', 'LIBERADO')");
        prefixo = QUuid::createUuid().toString(QUuid::Id128).left(12) + "-";
        qputenv("VELTRACOM_BUS_PREFIX", prefixo.toLatin1());
    }
    void TearDown() override {
        if (programa.state() != QProcess::NotRunning) {
            programa.kill();
            programa.waitForFinished();
        }
        qunsetenv("VELTRACOM_BUS_PREFIX");
    }
    void executa(const QString& sql) { ASSERT_TRUE(QSqlQuery(conexao).exec(sql)) << sql.toStdString(); }
    QString le(const QString& sql) {
        QSqlQuery q(conexao);
        return q.exec(sql) && q.next() ? q.value(0).toString() : QString("<nada>");
    }
    void inicia() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELTRACOM_HOME", pasta.path());
        env.insert("VELTRACOM_RX_ATRASO_PORTA_MS", "700");
        programa.setProcessEnvironment(env);
        programa.setProcessChannelMode(QProcess::ForwardedChannels);
        programa.start(testsupport::programDir() + "/ServicoVeltracomRX2");
        ASSERT_TRUE(programa.waitForStarted());
        ASSERT_TRUE(waitUntil([&] { return platform::windowExists(platform::kJanelaReceptor); }));
    }
    static bool conecta(QTcpSocket& s, quint16 porta) {
        s.connectToHost("127.0.0.1", porta);
        return s.waitForConnected(2000);
    }
    QByteArray logDoDia() {
        QFile f(pasta.path() + "LOGS/Relatorio" + QDate::currentDate().toString("ddMMyyyy") + ".txt");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void escreve(quint16 porta, const QByteArray& dados) {
        QTcpSocket s;
        ASSERT_TRUE(conecta(s, porta));
        s.write(dados);
        s.waitForBytesWritten(2000);
        testsupport::pause(100);
    }

    testsupport::TestDatabase db;
    testsupport::TestFolder pasta{db};
    QSqlDatabase conexao;
    quint16 portaDispositivos = testsupport::freePort();
    QString prefixo;
    QProcess programa;
};

}  // namespace

TEST_F(ReceptorProgramaTest, StartsWithTheResetEventEveryDeviceOffLineAndThePortsInTurn) {
    inicia();
    QTcpSocket programador;
    ASSERT_TRUE(waitUntil([&] { return conecta(programador, portaDispositivos + 1); }, 5000));
    QTcpSocket dispositivo;
    EXPECT_FALSE(conecta(dispositivo, portaDispositivos)) << "the device port opens only after the delay";
    EXPECT_TRUE(waitUntil([&] { return conecta(dispositivo, portaDispositivos); }, 5000));
    EXPECT_EQ(le("select count(*) from EVENTOS where DESCRICAO = 'RESET DO SOFTWARE' and CONTROLE = 'I'"), "1");
    EXPECT_EQ(le("select STATUS from CLIENTE where ID_PRODUTO = 'P1'"), "OFF-LINE");
}

TEST_F(ReceptorProgramaTest, StopReceivingThenCloseEndsTheProgramLeavingDeviceRowsAsTheyAre) {
    inicia();
    QTcpSocket s;
    ASSERT_TRUE(waitUntil([&] { return conecta(s, portaDispositivos); }, 5000));
    escreve(portaDispositivos, "#antes");
    ASSERT_TRUE(waitUntil([&] { return logDoDia().contains("#antes"); }));

    ASSERT_EQ(platform::sendMessage(platform::kJanelaReceptor, platform::CMD_RAPAR_RECEBER_EVENTO).status,
              platform::SendStatus::Handled);
    escreve(portaDispositivos, "#mudo");
    escreve(portaDispositivos + 1, "#programador");
    ASSERT_TRUE(waitUntil([&] { return logDoDia().contains("#programador"); }));
    EXPECT_FALSE(logDoDia().contains("#mudo"));

    executa("update CLIENTE set STATUS = 'ON-LINE' where ID_PRODUTO = 'P1'");
    ASSERT_EQ(platform::sendMessage(platform::kJanelaReceptor, platform::CMD_FECHAR_RX_EVENTOS).status,
              platform::SendStatus::Handled);
    ASSERT_TRUE(programa.waitForFinished(5000));
    EXPECT_EQ(programa.exitCode(), 0);
    EXPECT_EQ(le("select STATUS from CLIENTE where ID_PRODUTO = 'P1'"), "ON-LINE");
}
