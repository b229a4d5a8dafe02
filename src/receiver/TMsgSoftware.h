#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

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

// The console's command frame for a new-protocol device, 16 bytes: "{", LEN,
// SEQ, 0xAE, the operation, the device's 10-byte identifier, XOR.
struct TQuadroConsole {
    static constexpr int Tamanho = 16;
    char Operacao;
    QString Id;

    // None unless the frame has exactly that size and command.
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

    // None unless the inner frame is a whole frame: "{", its own length, at
    // least SEQ and CMD, and its check byte.
    static std::optional<TQuadroRepasse> Ler(const QByteArray& quadro);
};
