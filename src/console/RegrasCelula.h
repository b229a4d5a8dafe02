#pragma once

#include <QString>
#include <optional>

// The rules of the one cell painter of the console's grids: what a cell's
// text shows as, when it is red, which icon replaces it, and the signal level.
namespace console {

// "T520NOVO" shows as "T520"; "DORVEX" and "SELVURA" as "OUTRO".
QString TextoExibido(const QString& texto);

// The state words "ABERTA", "ACIONADA" and "ARMADA" are drawn in red.
bool TextoVermelho(const QString& texto);

enum class TIcone { Nenhum, OnLine, OffLine, Ok, NaoOk };

// The icon of a cell of column campo in a grid whose flag column is campoFlag
// ("STATUS": on-line or off-line; any other: "T" or not).
TIcone IconeDaCelula(const QString& campo, const QString& campoFlag, const QString& texto);

inline const QString ColunaNivelSinal = QStringLiteral("NIVEL_SINAL");

// The signal level picture of a NIVEL_SINAL text: 1 for 1..8, 2 for 9..22,
// 3 for 23..36, 4 for 37..49, 0 otherwise or for a text that is not an
// integer; none for an empty text.
std::optional<int> NivelSinal(const QString& texto);

}  // namespace console
