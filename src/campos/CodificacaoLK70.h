#pragma once

#include <QString>

#include "campos/TAreaImagem.h"

namespace campos {

// The encodings of the LK70 dialer's short image (23 or 25 bytes).

// Four digits in two bytes: characters 1-2 read as a hexadecimal pair into
// the first byte, 3-4 into the second; an empty part leaves its byte as it
// was. Shown as the two bytes in hexadecimal.
void EscreveParLK70(TAreaImagem& imagem, int posicao, const QString& texto);
QString LeParLK70(const TAreaImagem& imagem, int posicao);

// Monitoring phone: up to 16 characters in 8 bytes, two a byte (high nibble
// first): a digit its value, '*' 0xA, '#' 0xC, ',' 0xD; an odd last character
// gets 0xF in its low nibble and the bytes after the number are 0xFF. A number
// whose first '*' or first '#' stands after position 2 is refused (false,
// the bytes keep their value).
bool EscreveFoneLK70(TAreaImagem& imagem, int posicao, const QString& fone);
QString LeFoneLK70(const TAreaImagem& imagem, int posicao);

}  // namespace campos
