#pragma once

#include <QString>
#include <QTime>
#include <optional>

#include "campos/TAreaImagem.h"

namespace campos {

// The field encodings of the 147-block panels: texts in character order,
// numbers and digit pairs most significant first, times hour first. Every
// function takes the field's first byte index; `escreve...` writes the working
// image, `le...` decodes the display image.

// Text: one byte a character, padded with 0xFF to `largura`; a longer text is
// cut to the width. Read: every 0xFF dropped, the text ends at the first 0x00.
void EscreveTexto(TAreaImagem& imagem, int posicao, const QString& texto, int largura);
QString LeTexto(const TAreaImagem& imagem, int posicao, int largura);

// Packed digits: `maxLength` characters in maxLength / 2 bytes, two a byte,
// the first in the high nibble; the text padded with the fill to maxLength.
// Read: two upper-case hexadecimal digits a byte, every 'F' dropped unless
// `manterF` (accounts keep theirs).
void EscreveDigitos(TAreaImagem& imagem, int posicao, const QString& texto, int maxLength);
QString LeDigitos(const TAreaImagem& imagem, int posicao, int maxLength, bool manterF);

// Port: the digits left-padded with '0' to four, packed. An empty port is
// 0xFF 0xFF, or 0x00 0x00 with `vazioZero` (the remote-programming port).
void EscrevePorta(TAreaImagem& imagem, int posicao, const QString& texto, bool vazioZero);

// Password of three bytes: four-digit mode packs four digits and stores 0xFF
// in the third byte; six-digit mode packs six. Read: six digits, 'F' dropped.
void EscreveSenha(TAreaImagem& imagem, int posicao, const QString& texto, bool seisDigitos);
QString LeSenha(const TAreaImagem& imagem, int posicao);

// Phone: up to 24 characters in 12 bytes, '*' B, '#' C, ',' D, padded with
// 'F'. Read nibble by nibble, fill characters dropped.
void EscreveFone(TAreaImagem& imagem, int posicao, const QString& fone, int maxLength = 24);
QString LeFone(const TAreaImagem& imagem, int posicao, int maxLength = 24);

// Time of day in two packed-decimal bytes; `horaPrimeiro` says which comes
// first (this family hour first, the 70-block family minute first). Reading a
// byte that is not a valid hour or minute shows 00:00 and zeroes both bytes of
// the display image.
void EscreveHora(TAreaImagem& imagem, int posicao, QTime hora, bool horaPrimeiro = true);
QTime LeHora(TAreaImagem& tela, int posicao, bool horaPrimeiro = true);

// IPv4 a.b.c.d as 0, a, b, 0, c, d. A text that is not an address writes
// nothing and gives false.
bool EscreveIPv4(TAreaImagem& imagem, int posicao, const QString& endereco);
QString LeIPv4(const TAreaImagem& imagem, int posicao);

}  // namespace campos
