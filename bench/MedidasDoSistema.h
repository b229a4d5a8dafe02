#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// What /proc tells about the machine and about the processes under test.
namespace bench {

// The number in the first line of a pid file.
std::optional<qint64> pidDoArquivo(const QString& caminho);
bool processoVivo(qint64 pid);
// Resident memory (VmRSS) in KiB.
std::optional<qint64> memoriaResidenteKiB(qint64 pid);
// Time its threads ran on a CPU and waited in a run queue for one, in
// milliseconds, all threads added up (/proc/<pid>/task/*/schedstat).
struct TemposDeCpu {
    qint64 executando = 0;
    qint64 esperando = 0;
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
