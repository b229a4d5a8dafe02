#pragma once

#include <QString>

namespace programador {

// The config.ini key (section CONFIGURAÇÕES) of the file of CA certificates
// that the panels' TLS link trusts besides the system's store.
inline constexpr const char* kChaveArquivoCAPaineis = "ARQUIVO_CA_PAINEIS";

// That file as config.ini in the program's folder names it, a relative path
// taken from the program's folder; empty when the key is missing or empty
// (the system's store alone).
QString ArquivoCAPaineis(const QString& pastaPrograma);

}  // namespace programador
