#pragma once

#include <QByteArray>
#include <array>
#include <optional>

// Frames of the newer panels and modules, of the console's command frame and of
// the relay frames of the outside programmer and the app:
//   "{", LEN (the whole frame, "{" and check byte included), SEQ, CMD, data,
//   XOR of every byte before it.
namespace sim {

// The frame for SEQ, CMD and data.
QByteArray empacotar(quint8 seq, quint8 cmd, const QByteArray& dados);

struct Quadro {
    quint8 seq = 0;
    quint8 cmd = 0;
    QByteArray dados;  // bytes 5 to LEN-1
};
// One whole frame: starts with "{", LEN equals its size, at least 5 bytes, and
// the check byte holds. Anything else gives nothing.
std::optional<Quadro> lerQuadro(const QByteArray& bytes);

// ---- Status blocks ---------------------------------------------------------

// Panel status block, 52 bytes: signal, problem (1 yes), partitioned, the
// accounts of partitions 1 to 16 (two bytes each), one byte not read, the state
// bytes of partitions 1 to 16 (0x01 disarmed, 0x02 armed, bit 7 siren on).
struct StatusPainel {
    quint8 sinal = 0x1F;
    quint8 problema = 0;
    quint8 particionado = 0;
    std::array<quint16, 16> contas{0x1234, 0x5678};
    std::array<quint8, 16> estados{0x01, 0x01};
};
QByteArray montarBlocoStatusPainel(const StatusPainel& s);

// Module status block (T-520+), 8 bytes: signal, account (2), PGM 1, PGM 2,
// input 1, input 2 (1 open), download (1 yes).
struct StatusModulo {
    quint8 sinal = 0x1F;
    quint16 conta = 0x1234;
    quint8 pgm1 = 0, pgm2 = 0, entrada1 = 0, entrada2 = 0, download = 0;
};
QByteArray montarBlocoStatusModulo(const StatusModulo& s);

// ---- Device frames -----------------------------------------------------------

// Identification, CMD "!" (panel) or "*" (module): serial number (10), IMEI (15),
// MAC (12 characters; not read for a module), model code, version (3 characters
// V1 V2 V3: V1.V2, with "b" V3 when V3 is not "0"), server address, SIM card
// (1, 2, 3), link (0 GPRS, else Ethernet), carrier index, then the status block.
struct IdentificacaoNovoProtocolo {
    bool modulo = false;
    QByteArray serie = "0000000001";
    QByteArray imei = "356789012345678";
    QByteArray mac = "0A1B2C3D4E5F";
    quint8 modelo = 0xA5;  // ZENTRA20MORV; 0x4B is the T-520+ module
    QByteArray versao = "120";
    quint8 servidor = 1;
    quint8 simCard = 1;
    quint8 via = 1;
    quint8 operadora = 2;
};
QByteArray montarQuadroIdentificacao(quint8 seq, const IdentificacaoNovoProtocolo& id, const QByteArray& blocoStatus);

// Event, CMD "$", 24 bytes: account (4), code (4), partition ("01" to "16"),
// user or zone (3), event number (4 bytes, most significant first), the state
// byte of that partition, problem (0 none).
struct EventoNovo {
    QByteArray conta = "1234";
    QByteArray codigo = "1130";
    QByteArray particao = "01";
    QByteArray usuarioZona = "001";
    quint32 numero = 1;
    quint8 estado = 0x02;
    quint8 problema = 0;
};
QByteArray montarQuadroEvento(quint8 seq, const EventoNovo& ev);

// Keep-alive, CMD "@", no data: "{" 0x05 SEQ "@" XOR.
QByteArray montarQuadroKeepAlive(quint8 seq);

// State, CMD 0x93: the status block of the device's kind.
QByteArray montarQuadroStatus(quint8 seq, const QByteArray& blocoStatus);

// ---- Frames the receiver builds --------------------------------------------

// The one-byte keep-alive timeout sent to a device: its timeout in minutes
// minus 2, kept in 1..255.
quint8 prazoKeepAlive(int minutos);

// Reply to an identification or keep-alive: "{", LEN, SEQ and CMD of the frame
// answered, [flag 0x01 released / 0x00 refused, only after "!" or "*"], T, XOR.
// A blocked device gets this form, with flag 0x00 where a flag is carried, for
// every frame it sends.
QByteArray montarRespostaKeepAliveNovo(const QByteArray& recebido, std::optional<quint8> flag, quint8 prazo);

// Acknowledgement of an event frame: "{", 0x0A, its SEQ, "$", 0x01, its event
// number bytes (18-21), XOR.
QByteArray montarAckEvento(const QByteArray& quadroEvento);

// Status request: "{", 0x05, SEQ, 0x93, XOR.
QByteArray montarPedidoStatus(quint8 seq);

// Keep-alive settings pushed to a device: "{", 0x06, SEQ, "@", T, XOR.
QByteArray montarAtualizacaoKeepAlive(quint8 seq, quint8 prazo);

// Relay frame of the outside programmer and the app, CMD 0xAF: the target's
// identifier (10), then a whole inner frame for that device.
QByteArray montarQuadroRelay(quint8 seq, const QByteArray& id10, const QByteArray& quadroInterno);

}  // namespace sim
