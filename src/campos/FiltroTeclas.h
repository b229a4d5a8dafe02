#pragma once

#include <QString>
#include <optional>

#include "campos/TCampo.h"

namespace campos {

// The characters a field accepts, judged the same way whether they are typed
// or pasted.

// True when the filter accepts the character (before any case change).
bool Aceita(EFiltro filtro, QChar caractere);
// The text as the field takes it (accounts in upper case), or nothing when
// any character is refused.
std::optional<QString> Filtra(EFiltro filtro, const QString& texto);
// Digit-only fields of times, PINs, ports and passwords refuse copy and paste.
constexpr bool PermiteCopiarColar(EFiltro filtro) { return filtro != EFiltro::Digitos; }

}  // namespace campos
