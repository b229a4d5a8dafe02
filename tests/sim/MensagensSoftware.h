#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// Messages of the software clients: the console and the replica client on the
// device port, the programmers and the outside programmer and app on the
// programmer port. 8-bit texts; fields of a software command are separated by
// commas.
namespace sim {

// ---- Announcements and greetings ---------------------------------------------

QByteArray montarAnuncioConsole();  // "<"

// The replica client: "Y", three bytes that carry nothing, the quota digit
// (byte 5; "0" asks for a new quota).
QByteArray montarAnuncioReplica(char digitoCota, const QByteArray& meio = "000");

enum class TipoProgramador {
    Painel,      // the panel programmer: greeting "RAPIX", queries 0xCC, frames 0xB3
    Modulo,      // the module programmer: greeting "PROGRA", queries 0xCD, frames 0xB4
    Externo,     // the outside new-protocol programmer: relay frames, inner CMD "C"
    Aplicativo,  // the smartphone app: relay frames, inner CMD "7"
};
// "RAPIX" or "PROGRA"; the outside programmer and the app send no greeting.
QByteArray montarSaudacaoProgramador(TipoProgramador tipo);

// ---- Software commands ---------------------------------------------------------

// type byte, ",", sub-byte(s), ",", device identifier, ",", payload.
QByteArray montarComandoSoftware(quint8 tipo, const QByteArray& sub, const QByteArray& id, const QByteArray& carga);

// The console's command for an older-protocol device: 0xAE, ",", " ", ",", id,
// ",", body ("L" disconnect, "M" settings changed, "N" block, else passed on).
QByteArray montarComandoSoftwareConsole(const QByteArray& id, const QByteArray& corpo);

// The console's command frame for a new-protocol device, 16 bytes with a
// 10-character identifier: "{", 0x10, 0x00, 0xAE, operation ("L", "M", "N" or
// 0x93 status), id, XOR of all the bytes before. The console writes the length
// 0x10 whatever the identifier's length.
QByteArray montarComandoConsole(quint8 operacao, const QByteArray& id);

// On-line query: 0xB3, ",", 0xCC (panel programmer) or 0xCD (module programmer),
// ",", id, "," (the fourth field is empty).
QByteArray montarConsultaOnLine(quint8 sub, const QByteArray& id);

// A frame for a device: 0xB3, ",", 0xB3 or 0xB4, ",", id, ",", the frame (passed
// to the device unchanged, commas included).
QByteArray montarQuadroEnderecado(quint8 sub, const QByteArray& id, const QByteArray& quadro);

// Send the last command's payload again: 0xA9.
QByteArray montarReenvio();

// The replica client's confirmations: each event ID in decimal after a byte 0xB0.
QByteArray montarConfirmacaoReplicacao(const QList<qint64>& ids);

// ---- What the receiver sends to software ---------------------------------------

// "KRV" and one byte: 0xC7 greeting accepted / device on line, 0xE6 off line,
// 0xD5 not registered.
enum class RespostaKRV : quint8 { Aceito = 0xC7, OffLine = 0xE6, NaoCadastrado = 0xD5 };
QByteArray montarRespostaKRV(RespostaKRV r);
std::optional<RespostaKRV> lerRespostaKRV(const QByteArray& mensagem);

// The replica client's quota: 0x80, the quota in decimal, 0x80.
QByteArray montarRespostaCota(int cota);
std::optional<int> lerRespostaCota(const QByteArray& mensagem);

// A panel's message passed on to software: "KRV", the panel's identifier, the
// message. Gives the message when it comes from that identifier.
std::optional<QByteArray> lerMensagemDoDispositivo(const QByteArray& mensagem, const QByteArray& id);

// The console's acknowledgement rule: the first byte is one of
// '6' 'A' 'C' 'D' 'H' 'K' 'L' 'O' '{' 0x83 0x8F, or the text holds "KRV".
bool isConfirmacaoConsole(const QByteArray& mensagem);

}  // namespace sim
