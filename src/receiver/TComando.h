#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "data/TDispositivo.h"

namespace rx {

// Builds the frames the receiver sends in the new protocol:
//
//   '{'  LEN  SEQ  CMD  data...  XOR
//
// LEN counts the whole frame, XOR is the XOR of every byte before it. Replies
// to a received frame echo its SEQ and CMD; frames the receiver starts take the
// next number of the sequence counter. The data module holds the program's one
// instance, so the counter is shared by every device and every builder.
class TComando {
public:
    static constexpr char Inicio = '{';
    static constexpr char CmdKeepAlive = '@';
    static constexpr char CmdEvento = '$';
    static constexpr char CmdStatus = char(0x93);

    // Whether a device's message is a keep-alive: a new-protocol frame
    // (quadroNovo) of command '@', or an old-protocol message of kind '@'.
    static bool EhKeepAlive(const QByteArray& mensagem, bool quadroNovo) {
        return mensagem.size() > (quadroNovo ? 3 : 0) && mensagem[quadroNovo ? 3 : 0] == CmdKeepAlive;
    }

    // "{" SEQ CMD data -> the whole frame: LEN after the "{" and the XOR at the
    // end. The text must leave room for both within 255 bytes.
    static QByteArray EmpacotarComando(const QByteArray& texto);

    // The next sequence number: 1 for the first frame after start, 0 after 255.
    quint8 ProximaSequencia() { return ++m_sequencia; }

    // The keep-alive timeout the device is told, in minutes: its limit for its
    // link (GPRS or Ethernet) minus 2, kept within one byte's 1..255.
    static quint8 TempoKeepAlive(const dados::TDispositivo& dispositivo);

    // The reply to a received frame (at least SEQ and CMD): "{" LEN SEQ CMD
    // [flag] T XOR. The flag (0x01 released, 0x00 refused) goes only with the
    // identification commands '!' and '*'.
    static QByteArray montarComandoKeepAlive(const QByteArray& recebido, bool liberado,
                                             const dados::TDispositivo& dispositivo);
    // The acknowledgement of a whole event frame: "{" 0x0A SEQ CMD 0x01, its
    // four event-number bytes, XOR.
    static QByteArray montarComandoRespostaEvento(const QByteArray& recebido);
    // The status request: "{" 0x05 SEQ 0x93 XOR.
    QByteArray montarComandoStatus();
    // The new keep-alive timeout: "{" 0x06 SEQ "@" T XOR.
    QByteArray montarComandoAtualizacaoKeepAlive(const dados::TDispositivo& dispositivo);

private:
    quint8 m_sequencia = 0;
};

}  // namespace rx
