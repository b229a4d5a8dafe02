#pragma once

#include <QString>
#include <QTcpSocket>
#include <memory>

#include "data/TDispositivo.h"
#include "receiver/TBufferRecepcao.h"

namespace rx {

enum class TPortaReceptor : quint8 { Dispositivos, Programador };

// One accepted connection of the receiver: its socket, the bytes not yet cut
// into messages, and the device that identified itself on it (none until
// then). The device object is shared with the disconnection list, which may
// keep it after the connection is gone.
struct TConexao {
    TConexao(QTcpSocket* s, TPortaReceptor p, quint64 o) : socket(s), porta(p), ordem(o) {}

    QTcpSocket* socket;
    TPortaReceptor porta;
    quint64 ordem;  // order of acceptance: a higher number is a more recent connection
    TBufferRecepcao buffer;
    std::shared_ptr<dados::TDispositivo> dispositivo;
    QString chave;         // the device's key when it was attached: its entry in TConexoes' key index
    int naFila = 0;        // its messages waiting to be handled (TLoteMensagens)
    bool fechada = false;  // closed by the peer: it goes once its messages are handled

    // The remote IPv4 address in dotted form.
    QString enderecoIP() const;
};

}  // namespace rx
