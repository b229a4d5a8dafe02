// A second receiver, on the same folder whatever its bus prefix or on the same
// bus whatever its folder, ends at once and writes nothing.
#include <QTcpServer>

#include "support/ReceptorEmExecucao.h"

using testsupport::waitUntil;

namespace {

// Runs a second receiver as a child process beside the fixture's own, with a chosen folder and bus
// prefix, and collects how it ended. The tests use a CLIENTE row marked ON-LINE as a probe: a
// receiver that completes its start-up sets it to OFF-LINE.
class InstanciaUnicaTest : public ReceptorEmExecucao {
protected:
    struct Saida {
        // Stays -1 when the process does not end in time, so a second receiver that keeps running
        // fails the check for exit code 1.
        int codigo = -1;
        QByteArray erro;  // standard error
    };
    Saida segundoReceptor(const QString& pasta, const QByteArray& prefixo) {
        QProcess segundo;
        // Starts from the test's own environment and overrides only what has to differ.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELTRACOM_HOME", pasta);
        env.insert("VELTRACOM_BUS_PREFIX", QString::fromLatin1(prefixo));
        env.insert("VELTRACOM_RX_ATRASO_PORTA_MS", "0");
        segundo.setProcessEnvironment(env);
        testsupport::endWithTest(segundo);
        segundo.start(testsupport::programDir() + "/ServicoVeltracomRX2");
        if (!segundo.waitForFinished(EsperaMs)) return {};
        return {segundo.exitCode(), segundo.readAllStandardError()};
    }
};

}  // namespace

TEST_F(InstanciaUnicaTest, ASecondReceiverEndsAtOnceHavingWrittenNothing) {
    executa("insert into CLIENTE (ID_PRODUTO, IMEI, STATUS, SITUACAO) values ('P1', '1', 'ON-LINE', 'LIBERADO')");
    inicia();
    // The first receiver's start-up must be over before the row goes back to ON-LINE below;
    // otherwise its own update could be mistaken for one by the second receiver.
    ASSERT_TRUE(waitUntil([&] { return le("select STATUS from CLIENTE where ID_PRODUTO = 'P1'") == "OFF-LINE"; }));
    ASSERT_EQ(le("select count(*) from EVENTOS"), "1");
    executa("update CLIENTE set STATUS = 'ON-LINE' where ID_PRODUTO = 'P1'");

    // Made with the same db, so a second receiver that got past its check would leave its traces
    // in the tables read at the end.
    testsupport::TestFolder outraPasta{db};
    const struct {
        const char* nome;
        QString pasta;
        QByteArray prefixo;
        QString log;  // the folder whose log gets the line
    } casos[] = {
        {"same folder, another bus prefix", pasta.path(), "outro-prefixo-", pasta.path()},
        {"another folder, the same bus", outraPasta.path(), qgetenv("VELTRACOM_BUS_PREFIX"), outraPasta.path()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Saida saida = segundoReceptor(caso.pasta, caso.prefixo);
        EXPECT_EQ(saida.codigo, 1);
        // The message is looked for in two encodings: the local 8-bit one on standard error and
        // Latin-1 in the log file. The accented letters make the difference matter.
        EXPECT_TRUE(
            QString::fromLocal8Bit(saida.erro).contains(QString::fromUtf8("Outro receptor já está em execução.")));
        QFile log(caso.log + "LOGS/Relatorio" + QDate::currentDate().toString("ddMMyyyy") + ".txt");
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(log.readAll().contains(latin1("Outro receptor já está em execução.")));
    }
    EXPECT_EQ(le("select count(*) from EVENTOS"), "1") << "only the first receiver's start-up event";
    EXPECT_EQ(le("select STATUS from CLIENTE where ID_PRODUTO = 'P1'"), "ON-LINE");
    // The refused starts must not have disturbed the first receiver, which still runs and holds
    // its port.
    EXPECT_EQ(programa.state(), QProcess::Running);
    EXPECT_TRUE(aceita(portaDispositivos));
}

// A receiver that cannot take its device port writes nothing; it stores its
// start-up event and sets the devices off line once a new port is its own.
TEST_F(InstanciaUnicaTest, TheStartUpEventWaitsForTheDevicePort) {
    executa("insert into CLIENTE (ID_PRODUTO, IMEI, STATUS, SITUACAO) values ('P1', '1', 'ON-LINE', 'LIBERADO')");
    // Listens before the receiver starts and lives until the end of the test, so the first port
    // never becomes free and only the change of PORTA can let the receiver go on.
    QTcpServer ocupante;
    ASSERT_TRUE(ocupante.listen(QHostAddress::AnyIPv4, portaDispositivos));
    inicia();
    // Waits for the log line about the port: before the failed attempt, finding no event would
    // prove nothing.
    ASSERT_TRUE(waitUntil([&] { return logDoDia().contains(QByteArray::number(portaDispositivos) + " j"); }));
    EXPECT_EQ(le("select count(*) from EVENTOS"), "0");
    EXPECT_EQ(le("select STATUS from CLIENTE where ID_PRODUTO = 'P1'"), "ON-LINE");

    const quint16 livre = testsupport::freePort();
    // Changed while the receiver runs, which has to notice the new port without a restart.
    executa(QString("update CONFIGURACAO set PORTA = %1").arg(livre));
    EXPECT_TRUE(waitUntil([&] { return le("select STATUS from CLIENTE where ID_PRODUTO = 'P1'") == "OFF-LINE"; }));
    EXPECT_EQ(le("select count(*) from EVENTOS where DESCRICAO = 'RESET DO SOFTWARE'"), "1");
    EXPECT_TRUE(aceita(livre));
}
