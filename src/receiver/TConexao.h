#pragma once

#include <QString>
#include <QTcpSocket>
#include <memory>

#include "data/TDispositivo.h"
#include "receiver/TBufferRecepcao.h"
#include "receiver/TConsultaRepetida.h"
#include "receiver/TCotaDeLog.h"

namespace rx {

enum class TPortaReceptor : quint8 { Dispositivos, Programador };

// One accepted connection of the receiver: its socket, the bytes not yet cut
// into messages, and the device that identified itself on it (none until
// then). The device object is shared with the disconnection list, which may
// keep it after the connection is gone.
struct TConexao {
    TConexao(QTcpSocket* s, TPortaReceptor p, quint64 o);

    QTcpSocket* socket;
    TPortaReceptor porta;
    quint64 ordem;     // order of acceptance: a higher number is a more recent connection
    QString endereco;  // the remote IPv4 address in dotted form, as accepted (the socket forgets it when closed)
    TBufferRecepcao buffer;
    TCotaDeLog cotaDeLog;                // how much of what the connection sends goes to the log
    TConsultaRepetida consultaRepetida;  // a programmer's on-line query, logged once a minute
    std::shared_ptr<dados::TDispositivo> dispositivo;
    QString chave;          // the device's key when it was attached: its entry in TConexoes' key index
    bool suspensa = false;  // not read while its queue is full
    bool fechada = false;   // closed by the peer: it goes once its messages are handled

    // The remote IPv4 address in dotted form, also once the connection is closed.
    const QString& enderecoIP() const { return endereco; }
};

}  // namespace rx
