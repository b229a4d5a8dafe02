/*
 * Decides whether a received reply is the one expected for a message sent earlier. The
 * old-protocol checks compare raw bytes; the newer ones parse the reply with lerQuadro, so a bad
 * length or check byte makes them fail, and then look at CMD and the amount of data. Replies are
 * tied to the sent frame by its SEQ and CMD through ecoa, while the checks for frames the receiver
 * starts see only the frame itself.
 */
#include "sim/RespostasEsperadas.h"

#include "sim/Bytes.h"
#include "sim/QuadrosNovos.h"

namespace sim {

namespace {

// Devices send the digit values 10 to 15 as ':' to '?'.
char digitoHex(char c) { return (c >= ':' && c <= '?') ? char(c + 7) : c; }

// Only bytes 2 and 3 of the sent frame are used; its own check byte is not verified.
bool ecoa(const Quadro& resposta, const QByteArray& enviado) {
    return enviado.size() >= 4 && resposta.seq == byteEm(enviado, 2) && resposta.cmd == byteEm(enviado, 3);
}

}  // namespace

bool isLiberado(const QByteArray& resposta) { return resposta == "+"; }
bool isBloqueado(const QByteArray& resposta) { return resposta == "-"; }

bool isAckForEvent(const QByteArray& resposta, const QByteArray& evento, bool selvura) {
    // montarAckEvento gives an empty array for an event under 22 bytes, so without the emptiness
    // test an empty reply would count as its acknowledgement.
    if (evento.startsWith('{')) return !resposta.isEmpty() && resposta == montarAckEvento(evento);
    // If the third byte of the block is ';' (0x3B), the reply must be "B" (0x42).
    if (selvura) return evento.size() == 16 && resposta == QByteArray(1, digitoHex(evento.at(2)));
    return resposta.startsWith('@') && resposta.size() <= 2;
}

bool isLiberacao(const QByteArray& resposta, const QByteArray& quadroIdentificacao) {
    const auto q = lerQuadro(resposta);
    return q && ecoa(*q, quadroIdentificacao) && (q->cmd == '!' || q->cmd == '*') && q->dados.size() == 2 &&
           byteEm(q->dados, 0) == 0x01;
}

bool isRecusa(const QByteArray& resposta, const QByteArray& quadroEnviado) {
    const auto q = lerQuadro(resposta);
    if (!q || !ecoa(*q, quadroEnviado) || q->cmd == '@') return false;
    if (q->cmd == '!' || q->cmd == '*') return q->dados.size() == 2 && byteEm(q->dados, 0) == 0x00;
    // The timeout alone. An event acknowledgement carries five data bytes, so it is not mistaken
    // for a refusal.
    return q->dados.size() == 1;
}

bool isRespostaKeepAlive(const QByteArray& resposta, const QByteArray& quadroKeepAlive) {
    const auto q = lerQuadro(resposta);
    return q && ecoa(*q, quadroKeepAlive) && q->cmd == '@' && q->dados.size() == 1;
}

std::optional<quint8> prazoDaResposta(const QByteArray& resposta) {
    const auto q = lerQuadro(resposta);
    if (!q || q->dados.isEmpty() || q->dados.size() > 2) return std::nullopt;
    // The timeout is last in both forms: data 0x01 0x08 and data 0x08 both give 8. CMD is not
    // checked here.
    return byteEm(q->dados, q->dados.size() - 1);
}

bool isPedidoStatus(const QByteArray& quadro) {
    const auto q = lerQuadro(quadro);
    // The empty data tells a request from a refused status frame, which has the same CMD but
    // carries the timeout.
    return q && q->cmd == 0x93 && q->dados.isEmpty();
}

// A reply to a keep-alive passes as well, since only its SEQ sets it apart; test
// isRespostaKeepAlive first where both can arrive.
bool isAtualizacaoKeepAlive(const QByteArray& quadro) {
    const auto q = lerQuadro(quadro);
    return q && q->cmd == '@' && q->dados.size() == 1;
}

}  // namespace sim
