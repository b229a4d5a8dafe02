#pragma once

#include <QString>
#include <array>
#include <optional>

#include "link/TAreaImagem.h"

namespace enlace {

// IPv4 addresses are six bytes in both families, with the four octets at
// different places (147 blocks: 0, a, b, 0, c, d; 70 blocks and modules:
// a, 0, b, c, 0, d).
using TOctetos = std::array<quint8, 4>;
using TLugaresOctetos = std::array<int, 4>;

// "a.b.c.d" with four numbers 0..255, or nothing.
std::optional<TOctetos> OctetosIPv4(const QString& endereco);
// Writes the octets at their places and zeroes the two other bytes of the six.
bool EscreveOctetos(TAreaImagem& imagem, int posicao, const QString& endereco, const TLugaresOctetos& lugares);
QString LeOctetos(const TAreaImagem& imagem, int posicao, const TLugaresOctetos& lugares);

}  // namespace enlace
