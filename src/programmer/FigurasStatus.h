#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace programador {

// The state pictures and captions of single items; none where the value has
// no picture (the control keeps what it shows).

// 70-block zone letter: 'A' open, 'F' closed, 'I' bypassed.
std::optional<QString> FiguraZona70(QChar letra);
// 147-block zone state byte, bits 0-6 (bit 7 is the bypass permission).
std::optional<QString> FiguraZonaV3(quint8 estado);
// Trouble set or clear.
inline QString FiguraProblema(bool problema) { return problema ? QStringLiteral("PROBLEMA") : QStringLiteral("OK"); }
// Connection up or down; also a PGM on or off.
inline QString FiguraConexao(bool ok) { return ok ? QStringLiteral("CONEXAO_OK") : QStringLiteral("CONEXAO_PROB"); }

// Signal level: "00" for 0x99 (no reading), else two hexadecimal digits.
QString TextoSinal(quint8 nivel);
// The step picture of a signal level: nivelgprs_0 ... nivelgprs_4.
QString FiguraSinal(quint8 nivel);

}  // namespace programador
