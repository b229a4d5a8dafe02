#pragma once

#include <QByteArray>
#include <QList>

// An LK70 module answering the dial-up's greeting: each 0xBB byte gets
// "KRV", its model byte (0xBB or 0x13) and two bytes of its master password
// (its first four digits as hexadecimal pairs). Written from the greeting's
// layout alone.
namespace sim {

class SimLK70 {
public:
    QList<QByteArray> recebe(const QByteArray& bytes) const;

    quint8 modelo = 0xBB;
    QByteArray senhaMestre = QByteArray("\x12\x34", 2);
};

}  // namespace sim
