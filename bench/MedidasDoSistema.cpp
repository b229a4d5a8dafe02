#include "bench/MedidasDoSistema.h"

#include <unistd.h>

#include <QDir>
#include <QFile>

namespace bench {

namespace {

QByteArray leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The value of "Nome:  123 kB" in a /proc file of that form.
std::optional<qint64> campoKiB(const QByteArray& texto, const QByteArray& nome) {
    for (const QByteArray& linha : texto.split('\n')) {
        if (!linha.startsWith(nome + ':')) continue;
        const QList<QByteArray> partes = linha.mid(nome.size() + 1).simplified().split(' ');
        bool ok = false;
        const qint64 v = partes.value(0).toLongLong(&ok);
        if (ok) return v;
    }
    return std::nullopt;
}

// The fields of /proc/<pid>/stat after the command name (which may hold blanks).
QList<QByteArray> camposStat(qint64 pid) {
    const QByteArray stat = leArquivo(QString("/proc/%1/stat").arg(pid));
    const qsizetype fim = stat.lastIndexOf(')');
    if (fim < 0) return {};
    return stat.mid(fim + 2).simplified().split(' ');
}

}  // namespace

std::optional<qint64> pidDoArquivo(const QString& caminho) {
    bool ok = false;
    const qint64 pid = leArquivo(caminho).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? std::optional(pid) : std::nullopt;
}

bool processoVivo(qint64 pid) {
    const QList<QByteArray> campos = camposStat(pid);
    return !campos.isEmpty() && campos[0] != "Z" && campos[0] != "X";
}

std::optional<qint64> memoriaResidenteKiB(qint64 pid) {
    return campoKiB(leArquivo(QString("/proc/%1/status").arg(pid)), "VmRSS");
}

std::optional<qint64> cpuMs(qint64 pid) {
    // After the name: state(0) ppid(1) ... utime(11) stime(12), in clock ticks.
    const QList<QByteArray> campos = camposStat(pid);
    if (campos.size() < 13) return std::nullopt;
    const qint64 ticks = campos[11].toLongLong() + campos[12].toLongLong();
    return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

std::optional<qint64> arquivosAbertos(qint64 pid) {
    QDir d(QString("/proc/%1/fd").arg(pid));
    if (!d.exists()) return std::nullopt;
    return d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size();
}

int nucleos() { return int(sysconf(_SC_NPROCESSORS_ONLN)); }

qint64 memoriaTotalMiB() { return campoKiB(leArquivo("/proc/meminfo"), "MemTotal").value_or(0) / 1024; }

QString cargaMedia() {
    const QList<QByteArray> campos = leArquivo("/proc/loadavg").split(' ');
    return QString::fromLatin1(campos.mid(0, 3).join(' '));
}

QString modeloCpu() {
    for (const QByteArray& linha : leArquivo("/proc/cpuinfo").split('\n'))
        if (linha.startsWith("model name")) return QString::fromLatin1(linha.mid(linha.indexOf(':') + 1).trimmed());
    return "?";
}

}  // namespace bench
