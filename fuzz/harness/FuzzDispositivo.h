#pragma once

#include <QByteArray>
#include <QStringList>

#include "FuzzInput.h"
#include "data/TDispositivo.h"

// What the receiver's targets share: a device as the engine may hold one,
// decoded from the input; a picture of all it holds, to tell whether a step
// changed it; and the checks that hold for every device and every frame.
namespace fuzz {

// Byte i of a message, as a number.
inline uint8_t byteEm(const QByteArray& m, int i) { return static_cast<uint8_t>(m[i]); }

// The bytes in upper-case hexadecimal.
inline QString hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

// The digits 10 to 15 as devices send them (':' to '?') read as 'A' to 'F',
// written out here on their own.
QString digitosCorrigidos(const QByteArray& bytes);

// Four bytes of input:
//   [0] product type: the type table's entry (a keyword outside it for 0)
//   [1] version byte: its two hexadecimal digits H L give "H.L"
//   [2] bits 0-1 situation (0 released, 1 pending, 2 blocked, 3 released);
//       bit 2 link ETHERNET; bit 3 on line; bit 4 automatic keep-alive;
//       bit 5 a 15-character IMEI (else 6)
//   [3] keep-alive minutes: timeouts and intervals derived from it (0..255)
// Accounts, partitions and the other states start as a device that has
// reported them would have them.
dados::TDispositivo dispositivoDaEntrada(FuzzInput& in);

// Every text and number the device holds, in a fixed order.
QStringList retrato(const dados::TDispositivo& d);

// What holds for a device after any message: each partition's account is
// unknown ("?" or empty) or four characters that pass the account check,
// and each partition's and siren's state is one of the state texts.
void confereDispositivo(const dados::TDispositivo& d);

// '{', LEN equal to the size, at least SEQ and CMD, and the XOR of all
// bytes before the last in the last.
bool quadroInteiro(const QByteArray& q);

// The new protocol's frame around SEQ CMD data: '{', LEN, the bytes, XOR.
// With `estrago` 1 the length byte is off by one, with 2 the check byte.
QByteArray emQuadro(const QByteArray& corpo, int estrago = 0);

// The old protocol's keep-alive reply: "@", for the devices that are told
// their silence limit, followed by one byte within 1..255.
void confereRespostaKeepAlive(const dados::TDispositivo& d, const QByteArray& resposta);

}  // namespace fuzz
