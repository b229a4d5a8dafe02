#pragma once

#include <QByteArray>
#include <optional>

// What a simulated device or client may expect from the receiver, as predicates
// over one reply that the simulator cut from the stream. The exact bytes are
// built by montarRespostaKeepAliveNovo, montarAckEvento, montarRespostaHora and
// the other builders of the message files.
namespace sim {

// ---- Older devices ------------------------------------------------------------

// "+" released; "-" blocked (also every later message of a blocked device). A
// pending device gets nothing.
bool isLiberado(const QByteArray& resposta);
bool isBloqueado(const QByteArray& resposta);

// The acknowledgement of a sent event:
// - new-protocol event frame: "{" 0x0A, the frame's SEQ, "$", 0x01, the frame's
//   event number bytes, XOR;
// - old-protocol block: the keep-alive reply ("@", with or without its byte);
//   for a SELVURA module (`selvura`) the block's byte 3 instead, with ":" to "?"
//   read as "A" to "F".
bool isAckForEvent(const QByteArray& resposta, const QByteArray& evento, bool selvura = false);

// ---- Newer devices -------------------------------------------------------------

// The released device's reply to its identification frame: flag 0x01.
bool isLiberacao(const QByteArray& resposta, const QByteArray& quadroIdentificacao);

// A blocked device's reply to a frame it sent: the keep-alive form echoing that
// frame's SEQ and CMD, with flag 0x00 after an identification and no flag after
// any other frame. For a keep-alive frame the refusal has the same bytes as a
// released device's reply, so this answers false for it.
bool isRecusa(const QByteArray& resposta, const QByteArray& quadroEnviado);

// The reply to a keep-alive frame: "{" 0x06, its SEQ, "@", T, XOR.
bool isRespostaKeepAlive(const QByteArray& resposta, const QByteArray& quadroKeepAlive);

// T, the keep-alive timeout byte, of a keep-alive reply, refusal or push.
std::optional<quint8> prazoDaResposta(const QByteArray& resposta);

// Frames the receiver sends a device of its own accord (its own SEQ).
bool isPedidoStatus(const QByteArray& quadro);          // "{" 0x05 SEQ 0x93 XOR
bool isAtualizacaoKeepAlive(const QByteArray& quadro);  // "{" 0x06 SEQ "@" T XOR

}  // namespace sim
