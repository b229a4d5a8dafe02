#pragma once

#include <QSqlDatabase>
#include <QString>

#include "data/TConfigArquivoIniDAO.h"

namespace dados {

// Opens the shared database named by config.ini (the system's own Firebird
// server, or the embedded engine when the address is empty) with the
// database's character set, so every byte a device sends is stored as it came.
// Throws EErroBancoDados when it cannot be opened; the message never holds the
// password.
QSqlDatabase AbreBancoCompartilhado(const TConfigArquivoIni& config, const TCredenciaisBD& credenciais,
                                    const QString& nomeConexao);

}  // namespace dados
