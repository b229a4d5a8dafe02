#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

namespace enlace {

// Small conversions between characters and nibbles shared by the encodings.

// The fill character of an empty place in a text or digit field.
inline constexpr char16_t kCaractereVazio = 0xFF;

// '0'-'9' give 0-9, 'A'-'F' and 'a'-'f' give 10-15; every other character
// (the fill 0xFF included) counts as an empty place, the nibble 0xF.
int NibbleDe(QChar caractere);
// Two characters packed into one byte, the first in the high nibble.
quint8 ParDeNibbles(QChar alto, QChar baixo);
// Phone characters as hexadecimal digits: '*' B, '#' C, ',' (pause) D.
QString FoneParaHex(const QString& fone);
// The text cut to `largura` characters, then padded with `preenchimento`.
QString Ajusta(const QString& texto, int largura, QChar preenchimento);
// The text without any of the given character.
QString Sem(QString texto, QChar caractere);

}  // namespace enlace
