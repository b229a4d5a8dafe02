/*
 * Starts, stops and probes a Firebird server through two pid files in its root folder and a TCP
 * connection. The object keeps no process state: each call reads the files again, so a guard
 * recorded by another process is found too. A recorded pid counts only once its /proc entry
 * confirms it. The commands return an empty text when nothing stood in the way, or the cause as
 * text.
 */
#include "platform/ServidorFirebirdProprio.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <cerrno>
#include <csignal>
#include <cstring>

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
    // An empty or non-numeric file fails the conversion. Zero and negative numbers must stop here
    // too, because kill() takes them as process groups, not as one process.
    if (!ok || pid <= 0) return std::nullopt;
    QFile proc(QString("/proc/%1/%2").arg(pid).arg(qual));
    if (!proc.open(QIODevice::ReadOnly)) return std::nullopt;
    // Whole entries are compared, so FIREBIRD=/a does not match a process that has FIREBIRD=/a/b.
    if (!proc.readAll().split('\0').contains(entrada)) return std::nullopt;
    return pid;
}

// Why a pid file that is there cannot be read; empty when it is absent or
// readable.
QString ilegivel(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.exists() || f.open(QIODevice::ReadOnly)) return {};
    return QString("não foi possível ler %1 (%2)").arg(arquivo, f.errorString());
}

// Only asks the process to end and does not wait: an empty result means the signal went out, and
// Rodando may still be true just afterwards.
QString encerra(pid_t pid) {
    if (::kill(pid, SIGTERM) == 0) return {};
    return QString("não foi possível encerrar o processo %1 (%2)")
        .arg(pid)
        .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

QString naoAbre(const QFile& arquivo) {
    return QString("não foi possível gravar %1 (%2)").arg(arquivo.fileName(), arquivo.errorString());
}

}  // namespace

ServidorFirebirdProprio::ServidorFirebirdProprio(QString raiz, QString host, quint16 porta)
    : m_raiz(std::move(raiz)), m_host(std::move(host)), m_porta(porta) {}

bool ServidorFirebirdProprio::Proprio() const {
    return !m_raiz.isEmpty() && !m_host.isEmpty() && QFileInfo(m_raiz + "/bin/firebird").isExecutable();
}

// The pid files are tried first, so the port, which can block, is probed only when neither names a
// live process.
bool ServidorFirebirdProprio::Rodando() const { return guarda() || servidor() || portaAtende(); }

QString ServidorFirebirdProprio::Parar() {
    // A guard that cannot be seen would start again the server ended behind it.
    if (QString causa = ilegivel(arquivoGuarda()); !causa.isEmpty()) return causa;
    if (const auto pid = guarda()) return encerra(*pid);  // the guard ends its server, then itself
    if (QString causa = ilegivel(arquivoServidor()); !causa.isEmpty()) return causa;
    if (const auto pid = servidor()) return encerra(*pid);
    if (portaAtende()) return QString("outro programa atende na porta %1 de %2").arg(m_porta).arg(m_host);
    return {};
}

QString ServidorFirebirdProprio::Iniciar() {
    if (guarda()) return {};
    // Opened and closed only to find out, before the launch, whether the guard's output can be
    // written there.
    QFile saida(arquivoSaida());
    if (!saida.open(QIODevice::Append)) return naoAbre(saida);
    saida.close();
    QFile arquivo(arquivoGuarda());
    // Opened before the launch, so that a pid file that cannot be opened stops the command while
    // no guard has been started.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return naoAbre(arquivo);
    QFile::remove(arquivoServidor());
    QProcess guarda;
    guarda.setProgram("/usr/sbin/fbguard");
    // This path on the command line is what guarda() later looks for in cmdline; the two must stay
    // the same text.
    guarda.setArguments({"-pidfile", arquivoServidor(), "-forever"});
    guarda.setWorkingDirectory(m_raiz);
    auto ambiente = QProcessEnvironment::systemEnvironment();
    // The server inherits this variable from the guard, and servidor() recognises it by this entry
    // in environ.
    ambiente.insert("FIREBIRD", m_raiz);
    ambiente.insert("FIREBIRD_LOCK", m_raiz + "/lock");
    ambiente.insert("FIREBIRD_BOOT_BUILD", "1");
    guarda.setProcessEnvironment(ambiente);
    guarda.setStandardOutputFile(arquivoSaida(), QIODevice::Append);
    guarda.setStandardErrorFile(arquivoSaida(), QIODevice::Append);
    qint64 pid = 0;
    if (!guarda.startDetached(&pid))
        return QString("não foi possível iniciar %1 (%2)").arg(guarda.program(), guarda.errorString());
    if (arquivo.write(QByteArray::number(pid) + "\n") < 0 || !arquivo.flush()) return naoAbre(arquivo);
    return {};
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
    // Blocks the caller for up to 200 ms when nothing answers.
    return s.waitForConnected(200);
}

}  // namespace platform
