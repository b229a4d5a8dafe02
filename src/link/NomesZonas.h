#pragma once

#include <QtGlobal>
#include <optional>

namespace enlace {

// Where the 70-block editor's texts of names and messages lie in the image.

struct TLugarTexto {
    int tag;      // block * 256 + offset
    int tamanho;  // characters
};

// Zone n's name (zones 1 to 20) in the layout of version 1.1 and later (a
// version byte above 0x10, or products 5, 6, 30 and 43): 9 characters at 2/12,
// 2/21, 3/6, 3/15, then from 56/0 on in steps of 9 bytes. None in the older
// layout, or for a zone outside 1 to 20.
std::optional<TLugarTexto> LugarNomeZona(int zona, quint8 versao, int produto);

// The LCD message n (1 or 2) in the layout 1.1: 16 characters at 41/0 and 41/18.
std::optional<TLugarTexto> LugarMensagemLcd(int mensagem);

}  // namespace enlace
