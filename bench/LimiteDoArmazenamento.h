#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace dados {
class TAcessoBD;
struct TLinhaEmGrupo;
}  // namespace dados

// The store-only limit: events stored the receiver's way (the same
// statements, its batch under one commit, its groups of events per
// statement), as fast as one connection can, with no receiver in between.
// The events carry a name of their own and are deleted afterwards, so
// the check of the acknowledged events never sees them.
namespace bench {

struct MedidaDoArmazenamento {
    double eventosPorSegundo = 0;
    qint64 eventos = 0;
    QString erro;  // the measurement failed
};

// Stores for about segundos seconds, in transactions of lote events, with
// grouped writes or one statement per event; acesso is a connection of the
// calling thread.
MedidaDoArmazenamento medeArmazenamento(dados::TAcessoBD& acesso, int lote, bool emGrupo, double segundos);

// The same events, held back as the receiver's batch holds them (the rows of
// its grouped writes, made on acesso without a round trip) and handed to
// grava, which stores one batch under one commit, for about segundos seconds.
using GravaLote = std::function<void(const std::vector<dados::TLinhaEmGrupo>& linhas)>;
MedidaDoArmazenamento medeLinhasRetidas(dados::TAcessoBD& acesso, int lote, double segundos, const GravaLote& grava);

}  // namespace bench
