#pragma once

#include <QByteArray>
#include <QString>
#include <bitset>

namespace dados {

// Free functions shared by the database programs: the SQL statement builders
// (statement shape only: every value is bound as a parameter, never joined into
// the text), the character tests and account fix of event parsing, the XOR
// checksum of frames, MD5 of a text and the program's folder.
namespace krv {

QString InsertInto(const QString& Tabela, const QString& Campos, const QString& Valores);
void AdicionaWhere(const QString& Where, QString& texto);
void AdicionaOrderBy(const QString& OrderBy, QString& texto);
QString SelectFromWhere(const QString& Campos, const QString& Tabelas, const QString& Where);
QString SelectFromWhereOrderBy(const QString& Campos, const QString& Tabelas, const QString& Where,
                               const QString& OrderBy);
QString UpdateSQL(const QString& Tabela, const QString& Colunas_E_Valores, const QString& Where);
QString DeleteSQL(const QString& Tabela, const QString& Where);

// "?, ?, ..." with one placeholder per value.
QString Marcadores(int quantidade);

// Panels send the hexadecimal digits A-F of an account as ':' to '?'.
void ValidaCharConta(QString& conta);

using ConjuntoDeCaracteres = std::bitset<256>;
bool hasOnlySetOfStrings(const QString& texto, const ConjuntoDeCaracteres& conjunto);
bool hasOnlyDecimals(const QString& texto);
bool hasOnlyHexadecimals(const QString& texto);

quint8 CheckSum(const QByteArray& texto);
QString MD5(const QString& texto);
int UpperPos(const QString& substr, const QString& str);

// Folder of the running program, with a trailing separator. The environment
// variable VELTRACOM_HOME replaces it, so that tests run programs side by side
// on folders of their own.
QString PathDoEXE();

}  // namespace krv

}  // namespace dados
