#pragma once

#include <optional>

#include "data/EntidadeChain.h"
#include "data/TEvento.h"
#include "data/TabelaEventos.h"

namespace dados {

// Access to EVENTOS. Every value is bound.
//
// Nothing here commits on its own: inside TAcessoBD::EmTransacao the
// statements join the caller's transaction, so an event and its device's
// ULTIMO_EVENTO, or several events, are stored under one commit. A statement
// that fails reaches the caller as EErroBancoDados and nothing of its
// transaction is kept.
class TEventoDao : public TEntidadeDao<TEventoDao, TabelaEventos> {
public:
    using TEntidadeDao::TEntidadeDao;

    // As for every entity; an empty id answers nothing without a query.
    bool lerPorId(const QString& id, TEvento& e);
    std::optional<TEvento> lerPorId(const QString& id);

    // The next event number: each call advances GEN_ID_EVENTOS by one, also
    // when the transaction that drew it is rolled back.
    int getNewID();
    // The mark of a device's last event (CLIENTE.ULTIMO_EVENTO of the row
    // with that key) written together with an event.
    struct TMarcaUltimoEvento {
        QString chave;
        QString valor;
    };
    // Stores e under the next number of GEN_ID_EVENTOS, drawn by the insert
    // itself, and gives e that number; with a mark, the same statement also
    // writes it. One round trip to the server where a number, an insert and
    // an update took three or more; the event and the mark are stored
    // together or, when either fails, neither. In a transaction with grouped
    // writes the event waits to be stored with the others (see
    // TAcessoBD::EscreveEmGrupo) and e gets no number: the numbers follow
    // the order of the calls all the same.
    void criarComNovoID(TEvento& e, const std::optional<TMarcaUltimoEvento>& marca = std::nullopt);

    // Writes REPLICACAO alone: a replica client's confirmation leaves the
    // rest of the row to the programs that own it.
    int AtualizarReplicacao(const TEvento& e);

    // Marks every device off line (the database's procedure make_all_offline).
    void SetAllOffLine();
};

using TEventoService = TService<TEventoDao>;
using TEventoAction = TAction<TEventoDao>;

}  // namespace dados
