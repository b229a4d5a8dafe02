#pragma once

#include <QString>
#include <QTime>
#include <optional>

#include "link/Imagem.h"

namespace enlace {

// The 70-block panels' fields read by block/offset or tag address from a whole
// image (the encodings themselves are in Codificacao70 and HoraBCD). Every
// position is range-checked (std::out_of_range outside the image).

// Texts: groups of three bytes with the first two swapped (character 3k in the
// group's second byte, 3k + 1 in its first, 3k + 2 in its third), running on
// into the next block after offset 23; empty places hold 0xFF.
// LeTexto: `quantidade` characters, every 0xFF removed.
QString LeTexto(const TImagem& imagem, int tag, int quantidade);
// The same, cut at the first 0x00.
QString LeTextoCampo(const TImagem& imagem, int tag, int quantidade);
// Writes `quantidade` places: the text's characters (Latin-1), 0xFF after it.
void EscreveTexto(TImagem& imagem, int tag, const QString& texto, int quantidade);

// Password: three bytes read second, first, third as hexadecimal digit pairs,
// ending at the first digit "F" (a 4-digit password has 0xFF in its third byte).
QString LeSenha(const TImagem& imagem, int bloco, int offset);
// Telephone: 12 bytes at block * 16 + offset (offset 0 or 12), four groups of
// three: the second byte holds digits 1-2, the first digits 3-4, the third is
// unused; 0xFF fill characters removed.
QString LeTelefone(const TImagem& imagem, int endereco);
// The byte after the tag and the tag's own byte as four hexadecimal digits,
// every "F" removed (ports and PINs).
QString LeHexa(const TImagem& imagem, int tag);
// Four-digit code: the byte after (bloco, offset) and then its own byte.
QString LeCodigo(const TImagem& imagem, int bloco, int offset);
// Hour: minute byte, then hour byte, both BCD. A byte that is not BCD, or a
// time that cannot exist, gives no hour.
std::optional<QTime> LeHora(const TImagem& imagem, int bloco, int offset);
// Attribute word: three bytes, least significant first.
quint32 LeAtributo(const TImagem& imagem, int bloco, int offset);

}  // namespace enlace
