#pragma once

#include <QByteArray>
#include <QList>

// Cutting what the receiver sends into whole messages, one function per kind of
// peer. Each takes the buffered bytes and answers the messages it could cut and
// how many bytes they used; the rest waits for more bytes. With `fimDosDados`
// (the line has been quiet for a while) nothing waits: the rest is cut as well.
namespace sim {

struct Corte {
    QList<QByteArray> mensagens;
    qsizetype consumidos = 0;
};

// An older panel or module receives: the time reply (0xB3 0xCA 0xDB, 28 bytes),
// panel command frames (0xB3, length by command byte), the keep-alive reply ("@"
// and, when `keepAliveComByte`, one more byte), and one-byte replies and
// commands ("+", "-", "A", "B", a SELVURA acknowledgement, "D", "H", "K", "L",
// "O", 0x83, 0x8F, ...). Any other bytes form one message up to the end of what
// has arrived.
Corte cortarParaDispositivoAntigo(const QByteArray& dados, bool keepAliveComByte, bool fimDosDados);

// A newer device receives frames, cut by their length byte. Bytes that cannot
// start a frame form one message up to the next "{".
Corte cortarQuadros(const QByteArray& dados, bool fimDosDados);

// Software clients receive: frames (checked by their XOR) and the lone "{"; the
// tagged texts "KRV" + 0xC7 / 0xE6 / 0xD5; panel messages "KRV" + identifier +
// message, which end at the next "KRV" or when the line is quiet; the quota
// reply 0x80 ... 0x80; the module report "A" (9 bytes); the single bytes "@",
// "L", "C", "D", "H", "K", "O", 0x83, 0x8F; anything else up to the next "KRV"
// or "{", or until the line is quiet.
Corte cortarParaSoftware(const QByteArray& dados, bool fimDosDados);

}  // namespace sim
