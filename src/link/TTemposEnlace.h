#pragma once

#include <QtGlobal>

namespace enlace {

// Every time the link waits on: the programs use the defaults, only tests
// shorten them.
struct TTemposEnlace {
    qint64 pausaEnvioMs = 300;            // before every frame goes out
    qint64 intervaloReenvioMs = 15000;    // from one send of a frame to the next
    qint64 tempoRespostaMs = 10000;       // reply wait on the serial and direct links
    qint64 tempoRespostaRelayMs = 15000;  // reply wait through the receiving program
    qint64 periodoStatusMs = 15000;       // status poll period
    qint64 esperaDesligarMs = 3000;       // between "+++" and "ATH0"
    qint64 keepAliveRelayMs = 150000;     // "@" to the receiving program after this much quiet
    qint64 parcialMaximoMs = 30000;       // a reply still partial after this long is dropped
    int intervaloMensagensRelayMs = 100;  // between two messages to the receiving program (unframed)
};

// A receive buffer with no whole reply past this size is dropped.
inline constexpr qsizetype kBufferRespostaMaximo = 64 * 1024;

}  // namespace enlace
