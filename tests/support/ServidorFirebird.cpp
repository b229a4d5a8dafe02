#include "support/ServidorFirebird.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTcpSocket>
#include <csignal>

#include "support/TestEnvironment.h"
#include "support/Wait.h"

namespace testsupport {

namespace {

bool aceita(quint16 porta) {
    QTcpSocket s;
    s.connectToHost("127.0.0.1", porta);
    return s.waitForConnected(200);
}

}  // namespace

ServidorFirebird::ServidorFirebird() : m_porta(freePort()) {
    QProcess raiz;
    raiz.setProcessChannelMode(QProcess::ForwardedChannels);
    raiz.start("bash", {"-c",
                        "set -e; source \"$0/scripts/common.sh\"; make_firebird_root \"$1\" \"$2\"; use_root \"$1\"; "
                        "echo \"create or alter user SYSDBA password 'test'; commit;\" | "
                        "isql-fb -q -bail -user SYSDBA \"$1/security3.fdb\" >/dev/null",
                        sourceDir(), m_raiz.path(), QString::number(m_porta)});
    raiz.waitForFinished(60000);
    EXPECT_EQ(raiz.exitCode(), 0) << "the Firebird root was not made";
    m_ambiente = QProcessEnvironment::systemEnvironment();
    m_ambiente.insert("FIREBIRD", m_raiz.path());
    m_ambiente.insert("FIREBIRD_LOCK", m_raiz.path() + "/lock");
}

ServidorFirebird::~ServidorFirebird() { para(); }

// fbguard runs as a daemon, as the scripts start it: in the foreground the
// server signals its parent (SIGUSR1), which would end the test.
void ServidorFirebird::inicia() {
    QProcess guarda;
    guarda.setProcessEnvironment(m_ambiente);
    guarda.setProcessChannelMode(QProcess::ForwardedChannels);
    guarda.start("/usr/sbin/fbguard", {"-pidfile", arquivoPid(), "-daemon", "-forever"});
    ASSERT_TRUE(guarda.waitForFinished(15000));
    ASSERT_TRUE(waitUntil([&] { return aceita(m_porta); }, 30000)) << "the Firebird server did not come up";
}

void ServidorFirebird::para() {
    QFile arquivo(arquivoPid());
    if (!arquivo.open(QIODevice::ReadOnly)) return;
    const pid_t pid = arquivo.readAll().trimmed().toInt();
    arquivo.close();
    arquivo.remove();
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);  // fbguard ends the server it runs, then itself
    waitUntil([&] { return ::kill(pid, 0) != 0; }, 15000);
    waitUntil([&] { return !aceita(m_porta); }, 15000);
}

QString ServidorFirebird::arquivoPid() const { return m_raiz.path() + "/fbguard.pid"; }

void ServidorFirebird::escreveConfig(const QString& pasta, const QString& pastaDoBanco) const {
    QFile ini(pasta + "/config.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QString::fromUtf8("[CONFIGURAÇÕES]\r\nDB_IP=127.0.0.1\r\nDB_Porta=%1\r\nPATH_DB=%2\r\nDB_SENHA=test\r\n")
                  .arg(m_porta)
                  .arg(pastaDoBanco)
                  .toLatin1());
}

QSqlDatabase ServidorFirebird::abre(const QString& arquivo, const QString& nomeConexao) const {
    QSqlDatabase banco = QSqlDatabase::addDatabase("QIBASE", nomeConexao);
    banco.setDatabaseName(QString("127.0.0.1/%1:%2").arg(m_porta).arg(arquivo));
    banco.setUserName("SYSDBA");
    banco.setPassword("test");
    banco.setConnectOptions("ISC_DPB_LC_CTYPE=ISO8859_1");
    banco.open();
    return banco;
}

}  // namespace testsupport
