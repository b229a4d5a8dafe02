#pragma once

#include <QStringList>
#include <span>

#include "campos/TCampo.h"

namespace campos {

// The check every editor's field table must pass; one text per fault, none
// for a sound table:
// - every item of every row, first and last of a range included, lies inside
//   the image at every width it can take;
// - no two items cover the same bits of a byte, unless one row names the other
//   as sharing its place (another layout of the same bytes);
// - instance names are unique, and a repeated row's name has a number pattern;
// - every list has items and every bit group has boxes.
QStringList ConfereTabela(std::span<const TCampo> tabela, int tamanhoImagem);

// Only the places: every item inside the image. The engine refuses a table
// that fails this when it is built.
QStringList ConfereLugares(std::span<const TCampo> tabela, int tamanhoImagem);

// Name of item n of a row ("edtNomeUsuario%02d" with 5: "edtNomeUsuario05").
QString NomeDoItem(const TCampo& campo, int n);

}  // namespace campos
