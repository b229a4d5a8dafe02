/*
 * Converts between numbers, text and raw bytes for the message builders, without shared state.
 */
#include "sim/Bytes.h"

namespace sim {

quint8 xorDe(const QByteArray& bytes) {
    quint8 x = 0;
    for (char c : bytes) x ^= quint8(c);
    return x;
}

QByteArray campo(const QByteArray& valor, int largura) {
    QByteArray c = valor.left(largura);
    if (c.size() < largura) c.append(largura - c.size(), '0');
    return c;
}

QByteArray doisBytes(quint16 valor) { return umByte(quint8(valor >> 8)) + umByte(quint8(valor)); }

QByteArray quatroBytes(quint32 valor) { return doisBytes(quint16(valor >> 16)) + doisBytes(quint16(valor)); }

// The tens are taken modulo 10, so higher digits drop out: 59 gives 0x59, 123 gives 0x23.
quint8 paraBcd(int valor) { return quint8(((valor / 10) % 10) << 4 | (valor % 10)); }

int deBcd(quint8 bcd) { return (bcd >> 4) * 10 + (bcd & 0x0F); }

}  // namespace sim
