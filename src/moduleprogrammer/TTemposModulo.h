#pragma once

#include <QtGlobal>

namespace t520 {

// The pace of the module link and of the relay session; tests shorten them.
struct TTemposModulo {
    int tickSerialMs = 100;         // the reception timer on the serial cable
    int tickRelayMs = 1500;         // and through the receiver
    qint64 reenvioSerialMs = 1000;  // a read request or write block goes again after this
    qint64 reenvioRelayMs = 10000;
    int sessaoMs = 100;              // the relay session's timer until the module is on line
    int keepAliveMs = 10000;         // then "@" this often
    int intervaloMensagensMs = 100;  // between two messages to the receiver (unframed)
    // A line quiet this long ends an answer whose length its data tells only
    // by a zero byte (the IMEI).
    int silencioMs = 30;
};

}  // namespace t520
