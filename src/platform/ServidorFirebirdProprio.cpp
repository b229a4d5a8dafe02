#include "platform/ServidorFirebirdProprio.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <csignal>

namespace platform {

namespace {

// The pid in arquivo when that process runs and entrada is one of the
// NUL-separated entries of its /proc file qual (cmdline or environ): a
// stale file or a reused pid names nobody.
std::optional<pid_t> processoVivo(const QString& arquivo, const char* qual, const QByteArray& entrada) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    bool ok = false;
    const pid_t pid = f.readAll().trimmed().toInt(&ok);
    if (!ok || pid <= 0) return std::nullopt;
    QFile proc(QString("/proc/%1/%2").arg(pid).arg(qual));
    if (!proc.open(QIODevice::ReadOnly)) return std::nullopt;
    if (!proc.readAll().split('\0').contains(entrada)) return std::nullopt;
    return pid;
}

}  // namespace

ServidorFirebirdProprio::ServidorFirebirdProprio(QString raiz, QString host, quint16 porta)
    : m_raiz(std::move(raiz)), m_host(std::move(host)), m_porta(porta) {}

bool ServidorFirebirdProprio::Proprio() const {
    return !m_raiz.isEmpty() && !m_host.isEmpty() && QFileInfo(m_raiz + "/bin/firebird").isExecutable();
}

bool ServidorFirebirdProprio::Rodando() const { return guarda() || servidor() || portaAtende(); }

void ServidorFirebirdProprio::Parar() {
    if (const auto pid = guarda()) {
        ::kill(*pid, SIGTERM);  // the guard ends its server, then itself
        return;
    }
    if (const auto pid = servidor()) ::kill(*pid, SIGTERM);
}

void ServidorFirebirdProprio::Iniciar() {
    if (guarda()) return;
    QFile::remove(arquivoServidor());
    QProcess guarda;
    guarda.setProgram("/usr/sbin/fbguard");
    guarda.setArguments({"-pidfile", arquivoServidor(), "-forever"});
    guarda.setWorkingDirectory(m_raiz);
    auto ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("FIREBIRD", m_raiz);
    ambiente.insert("FIREBIRD_LOCK", m_raiz + "/lock");
    ambiente.insert("FIREBIRD_BOOT_BUILD", "1");
    guarda.setProcessEnvironment(ambiente);
    guarda.setStandardOutputFile(m_raiz + "/fbguard.out", QIODevice::Append);
    guarda.setStandardErrorFile(m_raiz + "/fbguard.out", QIODevice::Append);
    qint64 pid = 0;
    if (!guarda.startDetached(&pid)) return;
    QFile arquivo(arquivoGuarda());
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) arquivo.write(QByteArray::number(pid) + "\n");
}

std::optional<pid_t> ServidorFirebirdProprio::guarda() const {
    return processoVivo(arquivoGuarda(), "cmdline", arquivoServidor().toLocal8Bit());
}

std::optional<pid_t> ServidorFirebirdProprio::servidor() const {
    return processoVivo(arquivoServidor(), "environ", "FIREBIRD=" + m_raiz.toLocal8Bit());
}

bool ServidorFirebirdProprio::portaAtende() const {
    QTcpSocket s;
    s.connectToHost(m_host, m_porta);
    return s.waitForConnected(200);
}

}  // namespace platform
