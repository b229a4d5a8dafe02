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
// User and system CPU time used so far, in milliseconds.
std::optional<qint64> cpuMs(qint64 pid);
// Open files of a process (its entries in /proc/<pid>/fd).
std::optional<qint64> arquivosAbertos(qint64 pid);

int nucleos();
qint64 memoriaTotalMiB();
QString cargaMedia();  // the three load averages
QString modeloCpu();

}  // namespace bench
