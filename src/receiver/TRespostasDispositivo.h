#pragma once

#include <QByteArray>

#include "data/TDispositivo.h"

namespace rx {

// The replies a device gets to its identification and to its keep-alives, in
// both protocols. They depend on the device alone.
class TRespostasDispositivo {
public:
    // The keep-alive reply of the old protocol: "@", for the panels and the
    // T520ORVEL and T520NOVO modules followed by the minutes they may stay
    // silent (1..255).
    static QByteArray RespostaKeepAlive(const dados::TDispositivo& dispositivo);
    // The keep-alive reply of the new protocol: with the release flag 0x01 for
    // a released device, 0x00 for a blocked one; empty for a pending one.
    static QByteArray RespostaKeepAliveNovoProtocolo(const dados::TDispositivo& dispositivo, const QByteArray& quadro);
    // The reply to an old-protocol identification: "+" released, "-"
    // blocked, nothing for a pending device.
    static QByteArray RespostaLiberacao(const dados::TDispositivo& d);
};

}  // namespace rx
