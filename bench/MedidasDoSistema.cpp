/*
 * Reads figures about processes and the machine from /proc, sysconf and a pid file, afresh at each
 * call and with nothing kept in between. The helpers load a whole file, an unreadable one counting
 * as empty, and cut a field out by name or position. CPU times are running totals, so the load
 * over an interval takes two readings: desde on the later one, given the earlier.
 */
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
        // "VmRSS:   5120 kB" leaves "5120" and "kB" here, and only the first is converted.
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
    // The name stands in parentheses and may hold a ")" itself, so the last one ends it. Index 0
    // of the result is the state, the file's third field: field n is at index n - 3.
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
    // A zombie (Z) keeps its entry until its parent reaps it, but runs no more; a pid without an
    // entry gives no fields.
    return !campos.isEmpty() && campos[0] != "Z" && campos[0] != "X";
}

std::optional<qint64> memoriaResidenteKiB(qint64 pid) {
    return campoKiB(leArquivo(QString("/proc/%1/status").arg(pid)), "VmRSS");
}

std::optional<TemposDeCpu> temposDeCpu(qint64 pid) {
    // utime and stime, the 14th and 15th fields, in clock ticks.
    const QList<QByteArray> stat = camposStat(pid);
    if (stat.size() < 13) return std::nullopt;
    TemposDeCpu t;
    // At 100 ticks per second, 250 ticks give 2500 ms; multiplying before dividing keeps the
    // fraction of a second.
    t.executando = (stat[11].toLongLong() + stat[12].toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
    const QString pasta = QString("/proc/%1/task").arg(pid);
    for (const QString& tarefa : QDir(pasta).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QList<QByteArray> campos = leArquivo(pasta + "/" + tarefa + "/schedstat").simplified().split(' ');
        // The wait is the second number, in nanoseconds. A thread that ended after the listing
        // reads as one empty field and is left out.
        if (campos.size() >= 2) t.esperandoPorTarefa[tarefa.toLongLong()] = campos[1].toLongLong() / 1000000;
    }
    return t;
}

TemposDeCpu TemposDeCpu::desde(const TemposDeCpu& antes) const {
    TemposDeCpu d;
    d.executando = executando - antes.executando;
    for (const auto& [tarefa, espera] : esperandoPorTarefa) {
        const auto a = antes.esperandoPorTarefa.find(tarefa);
        // A thread born after antes counts with its whole wait.
        d.esperandoPorTarefa[tarefa] = espera - (a == antes.esperandoPorTarefa.end() ? 0 : a->second);
    }
    return d;
}

qint64 TemposDeCpu::esperando() const {
    qint64 soma = 0;
    for (const auto& [tarefa, espera] : esperandoPorTarefa) soma += espera;
    return soma;
}

CpuDaMaquina cpuDaMaquina() {
    // "cpu  user nice system idle iowait irq softirq steal ..."
    const QList<QByteArray> campos = leArquivo("/proc/stat").split('\n').value(0).simplified().split(' ');
    CpuDaMaquina c;
    // Stops at steal: the guest times that follow are already inside user and nice and would count
    // twice.
    for (qsizetype i = 1; i < campos.size() && i <= 8; ++i) {
        const qint64 v = campos[i].toLongLong();
        c.total += v;
        if (i != 4 && i != 5) c.ocupada += v;  // idle and iowait are not busy
    }
    return c;
}

std::optional<qint64> arquivosAbertos(qint64 pid) {
    QDir d(QString("/proc/%1/fd").arg(pid));
    if (!d.exists()) return std::nullopt;
    // Without System the sockets and pipes would be missed, as their links lead to no real path.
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
