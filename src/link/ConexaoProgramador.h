#pragma once

#include <QSqlDatabase>
#include <QString>

namespace enlace {

// Where the panel programmer's database KRV2.fdb is served and with which
// user: keys of config.ini (section CONFIGURAÇÕES) that the program reads and
// never writes. An empty address opens the file through the embedded engine.
struct TConfigBancoProgramador {
    QString ip = "127.0.0.1";
    QString porta = "3054";
    QString usuario = "SYSDBA";
    QString senha = "plonudiva";
};

// The defaults, then the keys KRV2_IP, KRV2_Porta, KRV2_USUARIO and
// KRV2_SENHA of the file; VELTRACOM_KRV2_USER and VELTRACOM_KRV2_PASSWORD win
// over the file when set.
TConfigBancoProgramador LeConfigBancoProgramador(const QString& arquivoIni);

// "db/KRV2.fdb" below the program's folder, or below the folder two levels up
// when it is not there.
QString ArquivoKRV2(const QString& pastaPrograma);
// The database as Firebird names it: "ip/porta:arquivo", or the bare file.
QString NomeBancoProgramador(const TConfigBancoProgramador& config, const QString& arquivo);

// Opens KRV2.fdb for the program in `pastaPrograma` (its config.ini there).
// Throws dados::EErroBancoDados when it cannot be opened.
QSqlDatabase AbreBancoProgramador(const QString& pastaPrograma, const QString& nomeConexao);

}  // namespace enlace
