#include "support/ServidorFirebird.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTcpSocket>
#include <csignal>

#include "support/ChildProcess.h"
#include "support/TestEnvironment.h"
#include "support/Wait.h"

namespace testsupport {

namespace {

bool aceita(quint16 porta) {
    QTcpSocket s;
    s.connectToHost("127.0.0.1", porta);
    return s.waitForConnected(200);
}

// A process's line in /proc: its state is the first field after the name
// (in parentheses), its parent the second.
QList<QByteArray> estadoDe(pid_t pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray linha = stat.readAll();
    return linha.mid(linha.lastIndexOf(')') + 2).split(' ');
}

// Running: neither gone nor ended and waiting for its parent (a zombie).
bool vivo(pid_t pid) {
    const QList<QByteArray> campos = estadoDe(pid);
    return !campos.isEmpty() && campos[0] != "Z";
}

pid_t paiDe(pid_t pid) {
    const QList<QByteArray> campos = estadoDe(pid);
    return campos.size() > 1 ? campos[1].toInt() : 0;
}

}  // namespace

ServidorFirebird::ServidorFirebird(Modo modo) : m_porta(freePort()) {
    endWhatTheTestStarted();  // the guard leaves the test's process tree
    QProcess raiz;
    raiz.setProcessChannelMode(QProcess::ForwardedChannels);
    raiz.start("bash",
               {"-c",
                "set -e; source \"$0/scripts/common.sh\"; make_firebird_root \"$1\" \"$2\" \"$3\"; use_root \"$1\"; "
                "echo \"create or alter user SYSDBA password 'test'; commit;\" | "
                "isql-fb -q -bail -user SYSDBA \"$1/security3.fdb\" >/dev/null",
                sourceDir(), m_raiz.path(), QString::number(m_porta), modo == Modo::Super ? "Super" : "SuperClassic"});
    raiz.waitForFinished(60000);
    EXPECT_EQ(raiz.exitCode(), 0) << "the Firebird root was not made";
    m_ambiente = QProcessEnvironment::systemEnvironment();
    m_ambiente.insert("FIREBIRD", m_raiz.path());
    m_ambiente.insert("FIREBIRD_LOCK", m_raiz.path() + "/lock");
}

ServidorFirebird::~ServidorFirebird() { para(); }

// fbguard runs as a daemon, as the scripts start it: in the foreground the
// server signals its parent (SIGUSR1), which would end the test. The guard
// may write the server's pid only after the port answers; both are awaited,
// so that a caller may read the pid file once this returns.
void ServidorFirebird::inicia() {
    QProcess guarda;
    guarda.setProcessEnvironment(m_ambiente);
    guarda.setProcessChannelMode(QProcess::ForwardedChannels);
    guarda.start("/usr/sbin/fbguard", {"-pidfile", arquivoPid(), "-daemon", "-forever"});
    ASSERT_TRUE(guarda.waitForFinished(15000));
    ASSERT_TRUE(waitUntil([&] { return aceita(m_porta); }, 30000)) << "the Firebird server did not come up";
    ASSERT_TRUE(waitUntil([&] { return pidDoServidor() > 0; }, 15000)) << "the Firebird guard wrote no pid";
}

pid_t ServidorFirebird::pidDoServidor() const {
    QFile arquivo(arquivoPid());
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll().trimmed().toInt() : 0;
}

// The pid file holds the server's pid, written by the guard that runs it (and
// perhaps not yet when the port already answers, so it is awaited). The
// guard, the server's parent, restarts a server that ends by itself, and a
// server just started may not yet heed a signal: the guard is stopped, which
// ends its server; a server still there after that is killed.
void ServidorFirebird::para() {
    if (!QFile::exists(arquivoPid())) return;  // not started
    pid_t servidor = 0;
    waitUntil(
        [&] {
            servidor = pidDoServidor();
            return servidor > 0;
        },
        15000);
    QFile::remove(arquivoPid());
    ASSERT_GT(servidor, 0) << "the Firebird guard wrote no pid";
    const pid_t guarda = paiDe(servidor);
    if (guarda > 1) ::kill(guarda, SIGTERM);
    if (!waitUntil([&] { return !vivo(servidor); }, 15000)) ::kill(servidor, SIGKILL);
    EXPECT_TRUE(waitUntil([&] { return !vivo(servidor); }, 15000)) << "the Firebird server did not end";
    EXPECT_TRUE(waitUntil([&] { return !aceita(m_porta); }, 15000)) << "the Firebird port stayed open";
}

void ServidorFirebird::mata() {
    const pid_t servidor = pidDoServidor();
    ASSERT_GT(servidor, 0) << "the Firebird guard wrote no pid";
    ::kill(servidor, SIGKILL);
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
