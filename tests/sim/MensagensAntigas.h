#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <optional>

// Messages of the older panels and modules: unframed 8-bit texts whose first
// byte names their kind. The builders give the exact bytes a device sends; the
// parsers and the expected-reply builders cover what the receiver sends back.
namespace sim {

// ---- Identification -------------------------------------------------------

// The 30-byte identification of a panel:
// "!", IMEI (15), MAC (6 bytes), account A (2), account B (2), firmware version,
// model code, carrier index, flags (bit 0 server address 2, bit 1 SIM card 2,
// bit 2 link GPRS; 0 means none of them is reported).
struct IdentificacaoPainelAntigo {
    QByteArray imei = "356789012345678";
    QByteArray mac = QByteArray::fromHex("0A1B2C3D4E5F");
    quint16 contaA = 0x1234;
    quint16 contaB = 0x5678;
    quint8 versao = 0x15;  // shown as 1.5; 0x1A as 1.10
    quint8 modelo = 0xA1;  // ZENTRA20/ORVEL
    quint8 operadora = 2;
    quint8 flags = 0x05;
};
QByteArray montarIdentificacaoPainel(const IdentificacaoPainelAntigo& id);

// The panel's key in the device table: the IMEI followed by the MAC as 12
// upper-case hexadecimal digits.
QByteArray chavePainelAntigo(const IdentificacaoPainelAntigo& id);

// Modules identified by 6 characters: "!" + id (exactly 7 bytes) for DORVEX,
// "*" + id for OUTRO, "+" + id for SELVURA.
enum class TipoModuloAntigo { Dorvex, Outro, Selvura };
QByteArray montarIdentificacaoModulo(TipoModuloAntigo tipo, const QByteArray& id6);

// ---- Events ----------------------------------------------------------------

// One 16-byte event block: kind ("$", "%" or 0xAC), account (4), event code (4),
// partition (2), user or zone (3), repeat marker, state flags. The block text
// (bytes 2-16) is what the receiver parses; ":" to "?" stand for the hex digits
// A-F in account and code.
struct EventoAntigo {
    quint8 tipo = '$';
    QByteArray conta = "1234";
    QByteArray codigo = "1130";
    QByteArray particao = "01";
    QByteArray usuarioZona = "001";
    quint8 marcador = '1';  // '0', 0x01 and 0x00 switch off the repeat check
    quint8 flags = 0x01;    // 0x00 is stored as a "U" in the last-event mark
};
QByteArray montarBlocoEvento(const EventoAntigo& ev);

// The block of a SELVURA module: kind, 2 characters, account (4), code (4),
// user or zone (3), marker, flags; its partition is not sent. The receiver
// acknowledges it with the block's byte 3.
QByteArray montarBlocoEventoSelvura(const EventoAntigo& ev, const QByteArray& prefixo = "00");

// A "%" or 0xAC message: several blocks back to back, each with that kind byte.
QByteArray montarMensagemEventos(quint8 tipo, const QList<EventoAntigo>& eventos);

// ---- Other device messages --------------------------------------------------

QByteArray montarKeepAliveAntigo();                        // "@"
QByteArray montarPedidoHora();                             // "I"
QByteArray montarRelatorioConta(const QByteArray& conta);  // "#" + account (4)
QByteArray montarRelatorioIMEI(const QByteArray& imei);    // "B" + IMEI (15)

// Module state report "A": input 1, input 2 ('1' closed), PGM 1, PGM 2 ('1' on),
// SIM card digit, firmware version byte (D1.D2), download ('1' yes), signal byte.
struct EstadoModuloAntigo {
    char entrada1 = '1';
    char entrada2 = '1';
    char pgm1 = '0';
    char pgm2 = '0';
    char simCard = '0';
    quint8 versao = 0x12;
    char download = '0';
    quint8 sinal = 0x1F;
};
QByteArray montarEstadoModulo(const EstadoModuloAntigo& e);  // 9 bytes

// Short state report "6" of 10 bytes: byte 8 (1 download on, 2 off, 3 PGM 1 on,
// 4 off) and byte 10 (bit 2 link GPRS); the bytes between are not read (0x00).
QByteArray montarEstadoCurto(quint8 byte8, quint8 byte10);

// State report 0x93 of the ZENTRA32ZOLT, Zentra V3 and Vorsano panels, 13 bytes:
// 2 flags (bits 0-3 sirens A-D, bit 4 server address 2, bit 5 SIM 2, bit 6 GPRS),
// 3 signal, 4 partitioned, 5 flags (bits 0-3 partitions A-D armed, bit 4 problem),
// 6-7 account A, 8-9 account B (not read), 10-11 account C, 12-13 account D.
struct EstadoPainel93 {
    quint8 flagsSirenes = 0x00;
    quint8 sinal = 20;
    quint8 particionado = 0;
    quint8 flagsParticoes = 0x00;
    quint16 contaA = 0x1234, contaB = 0, contaC = 0, contaD = 0;
};
QByteArray montarEstadoPainel93(const EstadoPainel93& e);

// State report 0x93 of every other device, 5 bytes: 2 not read (0x00), 3 signal,
// 4 carrier index, 5 flags (bit 0 GPRS, bit 1 server 2, bit 2 SIM 2, bit 4/5 bands).
QByteArray montarEstadoModulo93(quint8 sinal, quint8 operadora, quint8 flags);

// One-byte module notices and type announcements.
enum class AvisoModulo : quint8 {
    Pgm1Ligada = 'C',
    Pgm1Desligada = 'O',
    Pgm2Ligada = 0x83,
    Pgm2Desligada = 0x8F,
    DownloadIniciado = 'D',
    DownloadEncerrado = 'H',
    Desconexao = 'K',
    TipoT520Orvel = 0xAB,
    TipoT520Novo = 0xCD,
    TipoT520 = 0xF0,
};
QByteArray montarAvisoModulo(AvisoModulo aviso);

// A command frame for a panel (as programmers and the console send them):
// 0xB3, command, parameters filled with 0x00 up to `comprimento` bytes, XOR.
QByteArray montarQuadroPainel(quint8 comando, const QByteArray& parametros = {}, int comprimento = 7);

// The whole length of a panel command frame by its command byte (check byte
// included): 28 for 0xCA, 12 for 0x83, 0x87, 0x91, 52 for 0x74, else 8.
int comprimentoQuadroPainel(quint8 comando);

// A panel's answer to a command, as it sends it to the receiver: reply byte,
// data, and a check byte that makes the XOR of all of them 0.
QByteArray montarRespostaPainel(quint8 byteResposta, const QByteArray& dados);

// ---- What the receiver sends to an old device --------------------------------

inline const QByteArray RespostaLiberado = "+";
inline const QByteArray RespostaBloqueado = "-";
inline const QByteArray RespostaIMEI = "A";
// The status request sent to a panel half a second after it was released.
QByteArray montarPedidoStatusPainel();  // B3 93 00 00 00 00 00 20

// The keep-alive reply: "@" and, for panels and the T520ORVEL/T520NOVO modules,
// one byte (the timeout in minutes minus 2, or the keep-alive interval).
QByteArray montarRespostaKeepAliveAntigo(std::optional<quint8> parametro);
bool isRespostaKeepAliveAntigo(const QByteArray& resposta, bool comByte);

// The time reply: 0xB3 0xCA 0xDB, second, minute, hour, day, month, year (BCD),
// 18 bytes 0x00, XOR of the 27 bytes before.
QByteArray montarRespostaHora(const QDateTime& hora);
std::optional<QDateTime> lerRespostaHora(const QByteArray& resposta);

// The reply to a module type announcement: "B" when the module's stored IMEI has
// 6 characters, else "A".
QByteArray respostaAnuncioTipo(bool imeiDe6);

}  // namespace sim
