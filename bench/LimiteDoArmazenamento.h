#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "data/TConfigArquivoIniDAO.h"
#include "data/TEventoDao.h"

namespace dados {
class TAcessoBD;
struct TLinhaEmGrupo;
}  // namespace dados

// The store-only limit: events stored the receiver's way (the same
// statements, its batch under one commit, its groups of events per
// statement), as fast as one connection can, with no receiver in between.
// The events carry a name of their own and are deleted afterwards, so
// the check of the acknowledged events never sees them. Each event marks a
// device's row as the receiver's do: the marks given, in turn, each with the
// value its row already has (the row changes only in its version); without
// marks, a key no device has, so no row is updated.
namespace bench {

struct MedidaDoArmazenamento {
    double eventosPorSegundo = 0;
    qint64 eventos = 0;
    QString erro;  // the measurement failed
};

// The bench's user and password for the run's database, from the environment.
dados::TCredenciaisBD credenciaisDoBanco();

using Marcas = std::vector<dados::TEventoDao::TMarcaUltimoEvento>;

// The rows of the devices known to the database, as their events mark them
// (key and last-event mark), in an order of their own that does not follow
// the keys, as events come from any device.
Marcas marcasDosDispositivos(dados::TAcessoBD& acesso);

// Each row marked once by an event, in batches of lote, not timed: a row's
// first mark after the identifications costs more (the versions they left are
// collected then). The events go with the measure's (deleted after it).
void marcaUmaVez(dados::TAcessoBD& acesso, int lote, const Marcas& marcas);

// Stores for about segundos seconds, in transactions of lote events, with
// grouped writes or one statement per event; acesso is a connection of the
// calling thread.
MedidaDoArmazenamento medeArmazenamento(dados::TAcessoBD& acesso, int lote, bool emGrupo, double segundos,
                                        const Marcas& marcas = {});

// The same events, held back as the receiver's batch holds them (the rows of
// its grouped writes, made on acesso without a round trip) and handed to
// grava, which stores one batch under one commit, for about segundos seconds.
using GravaLote = std::function<void(const std::vector<dados::TLinhaEmGrupo>& linhas)>;
MedidaDoArmazenamento medeLinhasRetidas(dados::TAcessoBD& acesso, int lote, double segundos, const GravaLote& grava);

}  // namespace bench
