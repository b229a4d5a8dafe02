/*
 * Builds and reads the unframed messages of older devices as plain byte strings, with no state
 * beyond constants. Text fields go through campo, which fixes their width, and numbers through the
 * byte helpers, so each field keeps its offset. Panel commands, panel answers and the time reply
 * end in an XOR of the bytes before it, and lerRespostaHora reverses montarRespostaHora.
 */
#include "sim/MensagensAntigas.h"

#include "sim/Bytes.h"

namespace sim {

QByteArray montarIdentificacaoPainel(const IdentificacaoPainelAntigo& id) {
    QByteArray m = "!";
    m += campo(id.imei, 15);
    // The MAC is raw bytes, so it is filled with 0x00 and not with the '0' character that campo
    // uses.
    m += id.mac.left(6).leftJustified(6, '\0');
    m += doisBytes(id.contaA);
    m += doisBytes(id.contaB);
    m += umByte(id.versao);
    m += umByte(id.modelo);
    m += umByte(id.operadora);
    m += umByte(id.flags);
    return m;
}

QByteArray chavePainelAntigo(const IdentificacaoPainelAntigo& id) {
    // Cuts and fills IMEI and MAC as the identification does, so key and message agree even for
    // short values; the key has 15 + 12 = 27 characters.
    return campo(id.imei, 15) + id.mac.left(6).leftJustified(6, '\0').toHex().toUpper();
}

QByteArray montarIdentificacaoModulo(TipoModuloAntigo tipo, const QByteArray& id6) {
    static constexpr char inicio[] = {'!', '*', '+'};
    // The enum value is the index here, so the order of TipoModuloAntigo must match this array.
    return QByteArray(1, inicio[int(tipo)]) + campo(id6, 6);
}

QByteArray montarBlocoEvento(const EventoAntigo& ev) {
    return umByte(ev.tipo) + campo(ev.conta, 4) + campo(ev.codigo, 4) + campo(ev.particao, 2) +
           campo(ev.usuarioZona, 3) + umByte(ev.marcador) + umByte(ev.flags);
}

QByteArray montarBlocoEventoSelvura(const EventoAntigo& ev, const QByteArray& prefixo) {
    // The prefix takes the two bytes the partition has in the other block, but ahead of the
    // account: 1 + 2 + 4 + 4 + 3 + 1 + 1 = 16.
    return umByte(ev.tipo) + campo(prefixo, 2) + campo(ev.conta, 4) + campo(ev.codigo, 4) + campo(ev.usuarioZona, 3) +
           umByte(ev.marcador) + umByte(ev.flags);
}

QByteArray montarMensagemEventos(quint8 tipo, const QList<EventoAntigo>& eventos) {
    QByteArray m;
    // Taken by value, so setting the kind leaves the caller's list unchanged.
    for (EventoAntigo ev : eventos) {
        ev.tipo = tipo;
        m += montarBlocoEvento(ev);
    }
    return m;
}

QByteArray montarKeepAliveAntigo() { return "@"; }
QByteArray montarPedidoHora() { return "I"; }
QByteArray montarRelatorioConta(const QByteArray& conta) { return "#" + campo(conta, 4); }
QByteArray montarRelatorioIMEI(const QByteArray& imei) { return "B" + campo(imei, 15); }

QByteArray montarEstadoModulo(const EstadoModuloAntigo& e) {
    QByteArray m = "A";
    m += e.entrada1;
    m += e.entrada2;
    m += e.pgm1;
    m += e.pgm2;
    m += e.simCard;
    m += umByte(e.versao);
    m += e.download;
    m += umByte(e.sinal);
    return m;
}

QByteArray montarEstadoCurto(quint8 byte8, quint8 byte10) {
    QByteArray m = "6" + QByteArray(9, '\0');
    // Indexes count from 0: byte 8 of the report is m[7], byte 10 is m[9].
    m[7] = char(byte8);
    m[9] = char(byte10);
    return m;
}

QByteArray montarEstadoPainel93(const EstadoPainel93& e) {
    return umByte(0x93) + umByte(e.flagsSirenes) + umByte(e.sinal) + umByte(e.particionado) + umByte(e.flagsParticoes) +
           doisBytes(e.contaA) + doisBytes(e.contaB) + doisBytes(e.contaC) + doisBytes(e.contaD);
}

QByteArray montarEstadoModulo93(quint8 sinal, quint8 operadora, quint8 flags) {
    return umByte(0x93) + umByte(0x00) + umByte(sinal) + umByte(operadora) + umByte(flags);
}

QByteArray montarAvisoModulo(AvisoModulo aviso) { return umByte(quint8(aviso)); }

QByteArray montarQuadroPainel(quint8 comando, const QByteArray& parametros, int comprimento) {
    QByteArray q = umByte(0xB3) + umByte(comando) + parametros;
    // Only fills, never cuts: longer parameters lengthen the frame. The default 7 plus the check
    // byte gives the 8 of comprimentoQuadroPainel; a 0xCA frame needs 27 to reach 28.
    if (q.size() < comprimento) q.append(comprimento - q.size(), '\0');
    return q + umByte(xorDe(q));
}

int comprimentoQuadroPainel(quint8 comando) {
    switch (comando) {
        case 0xCA: return 28;
        case 0x83:
        case 0x87:
        case 0x91: return 12;
        case 0x74: return 52;
        default: return 8;
    }
}

QByteArray montarRespostaPainel(quint8 byteResposta, const QByteArray& dados) {
    QByteArray r = umByte(byteResposta) + dados;
    return r + umByte(xorDe(r));
}

QByteArray montarPedidoStatusPainel() { return montarQuadroPainel(0x93); }

QByteArray montarRespostaKeepAliveAntigo(std::optional<quint8> parametro) {
    return parametro ? "@" + umByte(*parametro) : QByteArray("@");
}

bool isRespostaKeepAliveAntigo(const QByteArray& resposta, bool comByte) {
    return resposta.startsWith('@') && resposta.size() == (comByte ? 2 : 1);
}

namespace {
const QByteArray CabecalhoHora = QByteArray::fromHex("B3CADB");
constexpr int TamanhoRespostaHora = 28;
}  // namespace

QByteArray montarRespostaHora(const QDateTime& hora) {
    const QTime t = hora.time();
    const QDate d = hora.date();
    QByteArray r = CabecalhoHora;
    // Only two digits of the year are sent: 2031 goes out as 0x31.
    for (int v : {t.second(), t.minute(), t.hour(), d.day(), d.month(), d.year() % 100}) r += umByte(paraBcd(v));
    r.append(18, '\0');
    return r + umByte(xorDe(r));
}

std::optional<QDateTime> lerRespostaHora(const QByteArray& resposta) {
    if (resposta.size() != TamanhoRespostaHora || !resposta.startsWith(CabecalhoHora)) return std::nullopt;
    // The check byte is compared before any field is decoded, so a damaged reply gives no time.
    if (xorDe(resposta.left(TamanhoRespostaHora - 1)) != byteEm(resposta, TamanhoRespostaHora - 1)) return std::nullopt;
    auto v = [&](int i) { return deBcd(byteEm(resposta, i)); };
    const QDate data(2000 + v(8), v(7), v(6));
    const QTime hora(v(5), v(4), v(3));
    // deBcd accepts nibbles above 9 (0x1F gives 25), so impossible dates and times are rejected
    // here.
    if (!data.isValid() || !hora.isValid()) return std::nullopt;
    return QDateTime(data, hora);
}

QByteArray respostaAnuncioTipo(bool imeiDe6) { return imeiDe6 ? "B" : "A"; }

}  // namespace sim
