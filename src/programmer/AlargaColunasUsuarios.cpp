/*
 * Reads each column's declared length from Firebird's system tables and alters just the columns
 * that are too narrow, each in its own EmTransacao call.
 */
#include "programmer/AlargaColunasUsuarios.h"

#include "data/TAcessoBD.h"

namespace programador {

namespace {

constexpr const char* kColunas[] = {"SENHA", "RESPOSTA"};

// The length is in characters, not bytes, so it compares directly with the varchar width;
// RDB$FIELD_SOURCE leads to the domain that holds it.
int Largura(dados::TAcessoBD& acesso, const QString& coluna) {
    return acesso
        .ExecutaLeitura(
            "select f.RDB$CHARACTER_LENGTH as LARGURA from RDB$RELATION_FIELDS r "
            "join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
            "where r.RDB$RELATION_NAME = 'USUARIOS' and r.RDB$FIELD_NAME = ?",
            {coluna})
        .Inteiro(0, "LARGURA");
}

}  // namespace

void AlargaColunasUsuarios(dados::TAcessoBD& acesso) {
    for (const char* coluna : kColunas) {
        if (Largura(acesso, coluna) >= kLarguraSenhaProtegida) continue;
        // A column name cannot be a parameter; these two are constants.
        acesso.EmTransacao([&] {
            // For SENHA this gives "alter table USUARIOS alter column SENHA type varchar(128)".
            acesso.ExecutaSQL(QStringLiteral("alter table USUARIOS alter column %1 type varchar(%2)")
                                  .arg(QLatin1String(coluna))
                                  .arg(kLarguraSenhaProtegida));
        });
    }
}

}  // namespace programador
