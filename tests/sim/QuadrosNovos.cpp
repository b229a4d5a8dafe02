/*
 * Builds and parses the "{" frames with length and XOR check. The frame builders assemble their
 * data in a fixed order and hand it to empacotar, which alone adds the length and the check byte;
 * lerQuadro undoes that step. Status blocks are made first and passed to the identification or
 * status builder. The two reply builders copy SEQ and CMD from the received frame, so that its
 * sender can match them.
 */
#include "sim/QuadrosNovos.h"

#include "sim/Bytes.h"

namespace sim {

namespace {
// "{", LEN, SEQ, CMD and the check byte: a frame without data has LEN 5.
constexpr int TamanhoMinimoQuadro = 5;
}

// LEN is one byte, so dados may hold at most 250 bytes (250 + 5 = 255).
QByteArray empacotar(quint8 seq, quint8 cmd, const QByteArray& dados) {
    QByteArray q = "{" + umByte(quint8(dados.size() + TamanhoMinimoQuadro)) + umByte(seq) + umByte(cmd) + dados;
    return q + umByte(xorDe(q));
}

std::optional<Quadro> lerQuadro(const QByteArray& bytes) {
    // The size test comes first so that bytes 0 and 1 exist when read. Bytes after the frame make
    // the size differ from LEN and are refused too.
    if (bytes.size() < TamanhoMinimoQuadro || bytes.at(0) != '{' || byteEm(bytes, 1) != bytes.size())
        return std::nullopt;
    if (xorDe(bytes.chopped(1)) != byteEm(bytes, bytes.size() - 1)) return std::nullopt;
    return Quadro{byteEm(bytes, 2), byteEm(bytes, 3), bytes.mid(4, bytes.size() - TamanhoMinimoQuadro)};
}

QByteArray montarBlocoStatusPainel(const StatusPainel& s) {
    QByteArray b = umByte(s.sinal) + umByte(s.problema) + umByte(s.particionado);
    for (quint16 conta : s.contas) b += doisBytes(conta);
    // Holds index 35 (3 + 16 * 2), so that the states start at index 36 and the block ends at 52
    // bytes.
    b += umByte(0x00);
    for (quint8 estado : s.estados) b += umByte(estado);
    return b;
}

QByteArray montarBlocoStatusModulo(const StatusModulo& s) {
    return umByte(s.sinal) + doisBytes(s.conta) + umByte(s.pgm1) + umByte(s.pgm2) + umByte(s.entrada1) +
           umByte(s.entrada2) + umByte(s.download);
}

QByteArray montarQuadroIdentificacao(quint8 seq, const IdentificacaoNovoProtocolo& id, const QByteArray& blocoStatus) {
    const QByteArray dados = campo(id.serie, 10) + campo(id.imei, 15) + campo(id.mac, 12) + umByte(id.modelo) +
                             campo(id.versao, 3) + umByte(id.servidor) + umByte(id.simCard) + umByte(id.via) +
                             umByte(id.operadora) + blocoStatus;
    return empacotar(seq, id.modulo ? '*' : '!', dados);
}

// The number starts at frame index 17 (4 header bytes, then 4 + 4 + 2 + 3), where montarAckEvento
// reads it back.
QByteArray montarQuadroEvento(quint8 seq, const EventoNovo& ev) {
    return empacotar(seq, '$',
                     campo(ev.conta, 4) + campo(ev.codigo, 4) + campo(ev.particao, 2) + campo(ev.usuarioZona, 3) +
                         quatroBytes(ev.numero) + umByte(ev.estado) + umByte(ev.problema));
}

QByteArray montarQuadroKeepAlive(quint8 seq) { return empacotar(seq, '@', {}); }

QByteArray montarQuadroStatus(quint8 seq, const QByteArray& blocoStatus) { return empacotar(seq, 0x93, blocoStatus); }

// 10 minutes give 8, 1 gives 1 instead of -1, and 300 gives 255.
quint8 prazoKeepAlive(int minutos) { return quint8(qBound(1, minutos - 2, 255)); }

QByteArray montarRespostaKeepAliveNovo(const QByteArray& recebido, std::optional<quint8> flag, quint8 prazo) {
    if (recebido.size() < TamanhoMinimoQuadro) return {};
    const QByteArray dados = (flag ? umByte(*flag) : QByteArray()) + umByte(prazo);
    return empacotar(byteEm(recebido, 2), byteEm(recebido, 3), dados);
}

QByteArray montarAckEvento(const QByteArray& quadroEvento) {
    // A frame too short to carry the event number gives an empty array, which isAckForEvent must
    // not take for a valid answer.
    if (quadroEvento.size() < 22) return {};
    return empacotar(byteEm(quadroEvento, 2), byteEm(quadroEvento, 3), umByte(0x01) + quadroEvento.mid(17, 4));
}

QByteArray montarPedidoStatus(quint8 seq) { return empacotar(seq, 0x93, {}); }

QByteArray montarAtualizacaoKeepAlive(quint8 seq, quint8 prazo) { return empacotar(seq, '@', umByte(prazo)); }

// The inner frame keeps its own LEN and check byte. With the 10-byte identifier in front, it may
// have at most 240 bytes.
QByteArray montarQuadroRelay(quint8 seq, const QByteArray& id10, const QByteArray& quadroInterno) {
    return empacotar(seq, 0xAF, campo(id10, 10) + quadroInterno);
}

}  // namespace sim
