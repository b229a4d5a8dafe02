#pragma once

#include <QByteArray>
#include <QDateTime>

#include "transmitter/TEvento.h"
#include "transmitter/TSoftwareCliente.h"

namespace tx {

// The event messages of the four receiver formats. Each is an 8-bit text,
// written whole to the serial line, NUL bytes included.
class TProtocoloDeComunicacao {
public:
    // The message of the format chosen in the settings; empty for a format
    // number that is not 0 to 3. `agora` is the local time MCDI carries.
    static QByteArray Monta(const TEvento& evento, const TSoftwareCliente& cliente, const QDateTime& agora);

    static QByteArray SurGard(const TEvento& evento, const TSoftwareCliente& cliente);
    static QByteArray Ademco685(const TEvento& evento, const TSoftwareCliente& cliente);
    static QByteArray MCDI(const TEvento& evento, const TSoftwareCliente& cliente, const QDateTime& agora);
    static QByteArray CMPlus(const TEvento& evento);

    // XOR of every byte.
    static quint8 CalculaChecksum(const QByteArray& texto);

    // One-digit receiver: the second character of the receiver number when it
    // begins with '0', otherwise its first.
    static char receptorUmDigito(const TSoftwareCliente& cliente);
};

}  // namespace tx
