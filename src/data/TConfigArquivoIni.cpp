/*
 * Fills a settings object from the key table's defaults and derives the database name from its
 * fields.
 */
#include "data/TConfigArquivoIni.h"

#include "data/ChavesConfigArquivoIni.h"

namespace dados {

TConfigArquivoIni::TConfigArquivoIni(const QString& PathDB) {
    AplicaPadroes(*this);
    DB_Path = PathDB;
}

bool TConfigArquivoIni::IsSomEventoDefault() const { return PathSomEvento == kSomEventoPadrao; }

bool TConfigArquivoIni::IsSomFalhaDefault() const { return PathSomFalha == kSomFalhaPadrao; }

QString TConfigArquivoIni::NomeBanco() const {
    // Plain concatenation, so DB_Path must already end in a separator: "DB/" gives "DB/BD.FDB".
    const QString arquivo = DB_Path + "BD.FDB";
    if (DB_IP.isEmpty()) return arquivo;
    return QString("%1/%2:%3").arg(DB_IP, DB_Porta, arquivo);
}

}  // namespace dados
