#pragma once

#include <QString>

#include "link/Imagem.h"

namespace enlace {

// What the progress window's close looks at.
struct TEntradaFechamento {
    bool travaReset = false;          // the cable's reset-lock answer came
    bool leituraDispositivo = false;  // the transfer was a device read with its editor showing
    bool falhaLink = false;
    bool cancelado = false;
    bool caboOuEthernet = false;  // the link is a cable or Ethernet link
    int produto = 0;              // the editor's product
};

enum class TDesfechoFechamento {
    TravaReset,           // the reset-lock warning; every editor disconnected
    NadaAAplicar,         // not a device read (or the link failed)
    ProdutoIncompativel,  // every editor disconnected, with its message
    VersaoIncompativel,   // likewise
    Aceito,               // the version is applied and shown
};

struct TFechamento {
    TDesfechoFechamento desfecho;
    quint8 versao = 0;  // the device's version, from the display image
    QString mensagem;   // shown when not empty
};

// The checks when the progress window closes after a transfer: the reset
// lock, then, after a device read, the product (byte 17 of block 63; 0xFF
// counts as 4, 0 is any product) and the firmware version (byte 14 of block
// 63; 0xFF counts as 0x10), each refused only when the window was not
// cancelled.
TFechamento FechaProgresso(const TEntradaFechamento& e, const TImagem& matrizTela);

}  // namespace enlace
