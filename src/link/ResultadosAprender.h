#pragma once

#include <QString>
#include <QtGlobal>

namespace enlace {

// What a learn or channel command's result code (byte 4 of its reply) means.
struct TResultadoAprender {
    bool armazena = false;      // code 1: the device is stored (or the channel set)
    bool fechaDialogo = false;  // the learn dialog closes
    bool repete = false;        // the frame goes again (channel, result 0)
    QString mensagem;           // shown in a box titled with the program's title; empty: none
};

// The meaning of `codigo` for the reply of `comando` (0x80, 0x83, 0x86, 0x87,
// 0x89, 0x90, 0x91, 0x96, 0xA2, 0xA5); a code without a row means nothing.
TResultadoAprender ResultadoAprender(quint8 comando, quint8 codigo);

}  // namespace enlace
