#pragma once

#include <optional>

#include "data/EntidadeChain.h"
#include "data/Evento.h"

// Access to EVENTOS. Every value is bound, in the order of CamposTabEventos.
//
// Nothing here commits on its own: inside TAcessoBD::EmTransacao the
// statements join the caller's transaction, so an event and its device's
// ULTIMO_EVENTO, or several events, are stored under one commit. A statement
// that fails reaches the caller as EErroBancoDados and nothing of its
// transaction is kept.
class TEventoDao : public TEntidadeDao<TEventoDao, TEvento> {
public:
    explicit TEventoDao(PrivateCreate);

    QVariantList preencheParametros(const TEvento& e) const;
    void carrega(const TClientDataSet& dados, int linha, TEvento& e) const;
    static TEvento novaEntidade() { return {}; }

    // As for every entity; an empty id answers nothing without a query.
    bool lerPorId(const QString& id, TEvento& e);
    std::optional<TEvento> lerPorId(const QString& id);

    // The next event number: each call advances GEN_ID_EVENTOS by one, also
    // when the transaction that drew it is rolled back.
    int getNewID();
    // Stores e under the next number of GEN_ID_EVENTOS, drawn by the insert
    // itself (one statement where getNewID and an insert take two), and
    // gives e that number.
    void criarComNovoID(TEvento& e);

    // Marks every device off line (the database's procedure make_all_offline).
    void SetAllOffLine();
};

using TEventoService = TService<TEventoDao>;
using TEventoAction = TAction<TEventoDao>;
