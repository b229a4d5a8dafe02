#pragma once

#include <QString>

namespace dados {
class TAcessoBD;
}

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

}  // namespace bench
