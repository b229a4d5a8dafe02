#pragma once

#include <QChar>
#include <QString>
#include <optional>

#include "moduleprogrammer/TabelaCampos.h"

// The small rules every edit field of the editor follows.
namespace t520 {

// The key filter: the character to insert for a typed key, nullopt when the
// key is dropped. Backspace and Enter always pass. Free text takes only
// characters that Windows-1252 holds (the files and the module keep that code
// page), never 0x00 or 0xFF.
std::optional<QChar> filtraTecla(Filtro filtro, QChar tecla);

// A pasted or loaded text through the same filter: the characters it drops
// are left out.
QString filtraTexto(Filtro filtro, const QString& texto);

// The value limit of a minutes or seconds field. The text is read as a decimal
// number, so leading zeros go ("05" -> "5") and "100" stays 100; 256 or more
// becomes "255", and 0 becomes "1" where zero is not allowed. An empty or
// non-numeric text is left as it is.
QString limita(Limite limite, const QString& texto);

// The hint of an edit with a maximum length: the hint, a line break when the
// hint is not empty, the length and " caracteres permitidos.".
QString dicaComLimite(const QString& dica, int tamanho);

}  // namespace t520
