#pragma once

#include <ibase.h>

#include <QByteArray>
#include <QVariant>
#include <optional>

#include "data/TSessaoBD.h"

// What the Firebird client library's calls answer, turned into what the rest
// of the program speaks, the way Qt's Firebird driver turns them: a failed
// call's status into EErroBancoDados, Qt values into a statement's parameters
// and a row's columns into Qt values. The connection's character set is
// ISO8859_1: a text is one byte per character.
namespace dados::firebird {

// The error status holds, if any: its native code is Firebird's SQLCODE
// (isc_sqlcode), its database text the server's messages, its driver text
// oQueFazia. Verifica throws it as EErroBancoDados.
std::optional<QSqlError> Erro(const ISC_STATUS* status, const char* oQueFazia);
void Verifica(const ISC_STATUS* status, const char* oQueFazia);

// Whether a statement or a parameter of this type is handled; the others (a
// BLOB, an array, a scaled number) are refused when the statement is prepared.
bool TipoSuportado(const XSQLVAR& v);

// Puts valor into the parameter v, in the type the server described for it,
// converted as Qt converts it; a text goes as it is (the server refuses one
// longer than its column). buffer keeps the bytes v points at. A null
// QVariant, a null text and an invalid date are NULL.
void PreencheParametro(XSQLVAR& v, const QVariant& valor, QByteArray& buffer);

// The value of the column v of the row just fetched; NULL is a null QVariant
// of the column's type.
QVariant LeColuna(const XSQLVAR& v);

// The size of the buffer a column of this type is read into.
int TamanhoDoBuffer(const XSQLVAR& v);

}  // namespace dados::firebird
