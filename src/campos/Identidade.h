#pragma once

#include <QList>
#include <QString>

#include "campos/TAreaImagem.h"

namespace campos {

// Read-only identity fields, the wireless device serial and the radio channel
// qualities.

// IMEI: the characters at the given byte indexes; 0x00 and 0xFF bytes skipped.
QString LeIMEI(const TAreaImagem& imagem, const QList<int>& posicoes);
// MAC: each byte as two upper-case hexadecimal digits, joined by " - ".
QString LeMAC(const TAreaImagem& imagem, const QList<int>& posicoes);
// Serial number: four bytes, most significant first, shown in decimal; four
// 0xFF bytes show "Sem Serial".
QString LeSerie(const TAreaImagem& imagem, int posicao);
// Firmware version byte as "major.minor" (a byte of 0 per product).
QString LeVersao(const TAreaImagem& imagem, int posicao, int produto);

// Wireless device serial: the decimal number as four bytes, most significant
// first. A serial that is not a number or does not fit in 32 bits is refused
// (false, nothing written).
bool EscreveSerialSemFio(TAreaImagem& imagem, int posicao, const QString& serial);
QString LeSerialSemFio(const TAreaImagem& imagem, int posicao);

// Quality of radio channels 1..quantidade, one byte each (the bar chart).
QList<int> LeQualidadeCanais(const TAreaImagem& imagem, int posicao, int quantidade);
// Zero-based best channel: the first whose quality is strictly the greatest.
int MelhorCanal(const QList<int>& qualidades);

}  // namespace campos
