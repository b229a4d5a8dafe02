#pragma once

#include <QString>

namespace enlace {

// What the progress window shows besides the wait text: the gauge, the
// animated bar, or what the previous command left.
enum class TMostrador { Inalterado, Gauge, Barra };

// How the gauge's maximum is set: left, a fixed number, or the learn list's entries.
enum class TMaximoGauge { Inalterado, Fixo, ListaAprender };

struct TAguarde {
    QString texto;
    TMostrador mostrador = TMostrador::Inalterado;
    TMaximoGauge maximo = TMaximoGauge::Inalterado;
    int valorMaximo = 0;
};

// The wait text of a command; empty for a command without one. For 0xCA,
// `dataHora` chooses the date-and-time text (never for the module editors).
TAguarde TextoAguarde(quint8 comando, bool dataHora = false);

// The wait text of a monitor operation (0x36): its sub-command (1 arm,
// 2 disarm, 3 PGM on, 4 PGM off, 5 zone bypass, 24 status) and the
// partition or PGM index from 0; the 70-block monitor names partition 0 "A"
// and every other "B".
TAguarde TextoAguardeMonitor(quint8 subComando, int indice, bool monitor70);
// The same by the first parameter byte that the link sends with the
// operation, the monitor button's tag: partitions 0 (A) and 1 (B) on the
// 70-block monitor, 1 to 4 on the others; PGMs 1 to 4.
TAguarde TextoAguardeOperacao(quint8 subComando, quint8 parametro, bool monitor70);

}  // namespace enlace
