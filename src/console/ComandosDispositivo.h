#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace console {

// The commands the console sends to a device through the receiver, built as
// 8-bit bytes. Older-protocol devices get the software command (0xAE, ",",
// " ", ",", the identifier, ",", the body); new-protocol devices get the
// 16-byte command frame ("{", 0x10, 0x00, 0xAE, the operation, the
// 10-character identifier, the XOR of the fifteen bytes before it).

// The selected device as the commands see it.
struct TDispositivoComandado {
    QByteArray id;  // ID_PRODUTO as 8-bit text
    QString tipo;
    QString versao;
};

// What an operator action asks of a device.
enum class TComando {
    UpDownload,
    CancelarUpDownload,
    Pgm1,
    Pgm2,
    AtualizarT520,
    Reiniciar,
    Desconectar,
    AtualizarZentra20,
    AtualizarNovoProtocolo,
    AvisoAlteracao,  // the device's settings were edited: the receiver rereads them
    Bloqueio,
};

// VERSAO without any "." or "B" (either case), its first character read as a
// decimal digit; nothing when it is empty or does not start with a digit.
std::optional<int> DigitoVersao(const QString& versao);

// The console's rule for new-protocol devices. A versioned type whose version
// has no digit counts as an older-protocol device.
bool IsProtocoloNovo(const QString& tipo, const QString& versao);

// 0xAE, ",", " ", ",", id, ",", corpo.
QByteArray ComandoSoftware(const QByteArray& id, const QByteArray& corpo);

// "{", 0x10, 0x00, 0xAE, operacao, id, XOR. The receiver takes a console frame
// only at exactly 16 bytes, so an identifier that is not 10 characters long
// gives nothing.
std::optional<QByteArray> QuadroComando(quint8 operacao, const QByteArray& id);

// The bytes that carry the command to that device; nothing when the device's
// protocol has no form of this command, or its frame cannot be built.
std::optional<QByteArray> MontaComando(TComando comando, const TDispositivoComandado& dispositivo);

}  // namespace console
