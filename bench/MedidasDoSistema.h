#pragma once

#include <QString>
#include <QtGlobal>
#include <map>
#include <optional>

// What /proc tells about the machine and about the processes under test.
namespace bench {

// The number in the first line of a pid file.
std::optional<qint64> pidDoArquivo(const QString& caminho);
bool processoVivo(qint64 pid);
// Resident memory (VmRSS) in KiB.
std::optional<qint64> memoriaResidenteKiB(qint64 pid);
// Time a process ran on a CPU, all its threads added up, those that ended
// included (/proc/<pid>/stat), and the time each of its live threads waited
// in a run queue for one (/proc/<pid>/task/*/schedstat), in milliseconds.
struct TemposDeCpu {
    qint64 executando = 0;
    std::map<qint64, qint64> esperandoPorTarefa;

    // What ran and waited since antes: a thread that ended in between takes
    // its wait with it (no file keeps it), so the wait is a lower bound.
    TemposDeCpu desde(const TemposDeCpu& antes) const;
    qint64 esperando() const;
};
std::optional<TemposDeCpu> temposDeCpu(qint64 pid);
// Busy and total time of every CPU of the machine so far, in clock ticks.
struct CpuDaMaquina {
    qint64 ocupada = 0;
    qint64 total = 0;
};
CpuDaMaquina cpuDaMaquina();
// Open files of a process (its entries in /proc/<pid>/fd).
std::optional<qint64> arquivosAbertos(qint64 pid);

int nucleos();
qint64 memoriaTotalMiB();
QString cargaMedia();  // the three load averages
QString modeloCpu();

}  // namespace bench
