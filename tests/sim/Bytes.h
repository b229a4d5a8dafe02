#pragma once

#include <QByteArray>
#include <QtGlobal>

// Small byte helpers shared by the message builders. Wire text is 8-bit: every
// function works on bytes, never on characters of a code page.
namespace sim {

// XOR of every byte.
quint8 xorDe(const QByteArray& bytes);

// The value cut or padded (with '0') to exactly `largura` bytes, so that a field
// never shifts the ones after it.
QByteArray campo(const QByteArray& valor, int largura);

// A 16-bit value as two bytes, most significant first.
QByteArray doisBytes(quint16 valor);

// A 32-bit value as four bytes, most significant first.
QByteArray quatroBytes(quint32 valor);

// A value 0..99 as one packed BCD byte (tens in the high nibble), and back.
quint8 paraBcd(int valor);
int deBcd(quint8 bcd);

inline QByteArray umByte(quint8 b) { return QByteArray(1, char(b)); }
inline quint8 byteEm(const QByteArray& bytes, qsizetype i) { return quint8(bytes.at(i)); }

}  // namespace sim
