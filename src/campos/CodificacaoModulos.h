#pragma once

#include <QString>

#include "campos/TAreaImagem.h"

namespace campos {

// The encodings only the module images use (the others are the 70-block
// family's: pairs, three-byte texts, 16-digit phones, a 0 b c 0 d addresses).

// Digits one a byte: the text left-padded with '0' to `largura`, each digit's
// value in its byte; an empty text fills 0xFF. Shown: each byte below 10 as
// its digit, any other byte as nothing.
void EscreveDigitosPorByte(TAreaImagem& imagem, int posicao, const QString& texto, int largura);
QString LeDigitosPorByte(const TAreaImagem& imagem, int posicao, int largura);

// SMS phone: 16 characters (padded with 'F') as eight groups of three bytes:
// character, 0xFF, character. Shown without the 'F' characters.
void EscreveFoneSMS(TAreaImagem& imagem, int posicao, const QString& fone);
QString LeFoneSMS(const TAreaImagem& imagem, int posicao);

// SMS event code: four digits (left-padded with '0') in six bytes: d1, 0xFF,
// d2, d3, 0xFF, d4; an empty text fills 0xFF. Shown as digits one a byte.
void EscreveEventoSMS(TAreaImagem& imagem, int posicao, const QString& evento);
QString LeEventoSMS(const TAreaImagem& imagem, int posicao);

// 16-bit port, low byte first; an empty text is 0xFF 0xFF and 65535 shows
// empty. A text that is not a number up to 65535 writes nothing (false).
bool EscrevePorta16(TAreaImagem& imagem, int posicao, const QString& porta);
QString LePorta16(const TAreaImagem& imagem, int posicao);

}  // namespace campos
