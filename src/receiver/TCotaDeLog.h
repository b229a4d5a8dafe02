#pragma once

#include <QtGlobal>

namespace rx {

// How much of what one connection sends goes to the log as raw records, lines
// about its dropped bytes and exchange summaries: the first 4 KiB of each
// minute. The rest is
// counted, and the count is written in one line once that minute is over or
// the connection ends, so that a flood of garbage costs the log a few KiB a
// minute instead of several times its own size.
class TCotaDeLog {
public:
    static constexpr qint32 kBytesPorMinuto = 4096;
    static constexpr qint64 kMinutoMs = 60000;

    // The bytes left out in a minute that is over by nowMs (0 when none); the
    // count starts again with the next minute.
    qint64 FimDoMinuto(qint64 nowMs);
    // Of a read of `tamanho` bytes at nowMs: how many, from its start, are
    // written; the others are counted.
    qsizetype Registrar(qsizetype tamanho, qint64 nowMs);
    // The bytes left out and not yet reported (the connection ends).
    qint64 TomaOmitidos();

private:
    qint64 m_inicioMs = -1;  // start of the minute being counted; none yet
    qint32 m_registrados = 0;
    qint64 m_omitidos = 0;
};

}  // namespace rx
