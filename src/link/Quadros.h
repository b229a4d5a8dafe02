#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>

#include "link/Imagem.h"

namespace enlace {

// A command frame that cannot be built: a byte that is not a command, or
// parameters longer than the command's frame.
class EQuadroInvalido : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The start byte of every command frame.
inline constexpr quint8 kInicioQuadro = 0xB3;

// A command frame: 0xB3, the command, its parameters, 0x00 up to the command's
// length (learn texts and 0x74 are not filled), then the XOR of all bytes
// before it.
QByteArray MontaQuadro(quint8 comando, const QByteArray& parametros = {});

// The status poll: B3 36 18 00 00 00 00 9D.
QByteArray QuadroPollStatus();
// Read blocks n and n + 1 (0x88); the block number is range-checked.
QByteArray QuadroLeituraBlocos(int bloco);
// Write one block of the working image (0xCA); the block number is range-checked.
QByteArray QuadroEscritaBloco(int bloco, const TImagem& imagem);
// Write the computer's date and time (0xCA 0xDB, BCD second to year - 2000).
QByteArray QuadroDataHora(const QDateTime& agora);
// Identify with the installer password (0x74): its digits packed two to a
// byte, 0xFF after a 4-digit one. Only a password of 4 or 6 decimal digits.
QByteArray QuadroIdentificacao(const QString& senhaInstalador);

// A wireless device's serial number (decimal) as four bytes, most significant
// first; none when it is not a number of 0 to 4,294,967,295.
std::optional<QByteArray> EmpacotaSerie(const QString& serieDecimal);

}  // namespace enlace
