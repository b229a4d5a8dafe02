#pragma once

#include <QString>
#include <QStringList>

// The captions under which the console's grids and its report show the
// columns of EVENTOS and CLIENTE, and the columns the events grid shows.
namespace console {

// The caption of a column ("SITUACAO": "Situação", "CONTA_B": "Conta B"); a
// column of no known caption keeps its name.
QString TituloDaColuna(const QString& campo);

// The events grid's columns, in order (the bookkeeping columns of EVENTOS,
// REPLICACAO, HAB_ENVIAR and ID_PRODUTO, are not shown).
const QStringList& ColunasGradeEventos();

// The device grid's columns that come first, ahead of the identity columns.
const QStringList& ColunasPrimeirasDispositivos();

}  // namespace console
