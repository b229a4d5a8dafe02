#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "data/TDispositivo.h"

namespace rx {

// What the software clients send the receiver, taken apart. Every reader
// checks the length and the layout before it takes a field, and answers
// nothing for a short or malformed message, so that nothing of it is acted on.

// A software command: type byte, ',', sub-byte, ',', device identifier, ',',
// payload. The search for each separator starts at the second byte of its
// field, so a field's first byte is never a separator (a one-byte field may
// itself be a ','); the payload is the rest, commas included.
struct TMsgSoftware {
    QByteArray Tipo;
    QByteArray Sub;
    QString Id;  // the device's key (ID_PRODUTO), one character a byte
    QByteArray Carga;

    // None when the three separators are not all there.
    static std::optional<TMsgSoftware> Separar(const QByteArray& comando);
};

// What the console asks by the first byte of its payload or the operation of
// its command frame: 'L' disconnect the device, 'M' the devices' settings
// changed, 'N' block and disconnect the device; anything else sends the
// device something (the payload, or a status request).
enum class TPedidoConsole { Desconectar, AtualizarKeepAlive, Bloquear, Enviar };
TPedidoConsole PedidoDoConsole(char operacao);

// A software command taken apart: what it asks, and of which device.
// Commands begin with 0xA9 (send the last command's payload again, a single
// byte), 0xAE (the console's) or 0xB3 (the programmers'); the latter two are
// TMsgSoftware's layout.
struct TComandoSoftware {
    enum class TPedido {
        Reenviar,            // 0xA9
        Console,             // 0xAE: see pedidoConsole (only from the addresses allowed to command devices)
        ConsoleSemConteudo,  // 0xAE without a payload: refused
        Enviar,              // 0xB3 with sub-byte 0xB3 or 0xB4: the payload to the device
        ConsultarOnLine,     // 0xB3 with sub-byte 0xCC or 0xCD: whether the device is on line
        Nenhum,              // 0xB3 with any other sub-byte: nothing
    };
    TPedido pedido = TPedido::Nenhum;
    TPedidoConsole pedidoConsole = TPedidoConsole::Enviar;
    QString id;        // the device's key
    QByteArray carga;  // what goes to the device

    // Whether the message is a software command, by its first byte.
    static bool EhComando(const QByteArray& dados);
    // None for a message that is no software command or is malformed: a
    // resend of more than one byte, a command without its three separators.
    static std::optional<TComandoSoftware> Ler(const QByteArray& dados);
};

// Whether a new-protocol frame is the software clients' by its command: a
// console command frame (0xAE) or a relay frame (0xAF).
bool QuadroDeSoftware(const QByteArray& quadro);

// The console's command frame for a new-protocol device, 16 bytes: "{", LEN,
// SEQ, 0xAE, the operation, the device's 10-byte identifier, XOR.
struct TQuadroConsole {
    static constexpr int Tamanho = 16;
    static constexpr quint8 Comando = 0xAE;
    char Operacao;
    QString Id;

    // None unless the frame is whole ('{', its own length, its check byte)
    // and has exactly that size and command.
    static std::optional<TQuadroConsole> Ler(const QByteArray& quadro);
};

// A relay frame of the outside programmer or the smartphone app: "{", LEN,
// SEQ, 0xAF, the target's 10-byte identifier, a whole frame for that device,
// XOR.
struct TQuadroRepasse {
    QString Id;
    QByteArray Interno;  // passed to the device unchanged

    // The inner frame's command: 'C' from the outside programmer, '7' from the app.
    char ComandoInterno() const { return Interno[3]; }
    // The software client that sends relay frames of this inner command, as
    // the catalogue gives it: the outside programmer ("PROGRAMADORZENTRA100")
    // or the app ("APLICATIVOSMARTPHONE"); Desconhecido for any other command.
    protocolo::TTipoProduto Remetente() const;

    // None unless the frame and its inner frame are whole frames: "{", their
    // own length, at least SEQ and CMD, and their check byte.
    static std::optional<TQuadroRepasse> Ler(const QByteArray& quadro);
};

}  // namespace rx
