#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "data/EntidadeChain.h"
#include "data/TEventosExternos.h"
#include "data/TabelaEventosExternos.h"

namespace dados {

// Access to EVENTOS_EXTERNOS, keyed by COD_EVENTO (TabelaEventosExternos).
// The description is written as read, so an empty one is stored as
// "EVENTO NÃO CADASTRADO".
class TEventosExternosDAO : public TEntidadeDao<TEventosExternosDAO, TabelaEventosExternos> {
public:
    using TEntidadeDao::atualizar;
    using TEntidadeDao::TEntidadeDao;
    // Writes e into the row whose code is id (which may give the row a new code).
    void atualizar(const TEventosExternos& e, const QString& id);

    // Every row, in the order the database delivers them.
    QList<TEventosExternos> lerTodos();
    // The same for a caller that carries on without the rows: a failure
    // gives nothing and hands aviso the text "Problema para ler eventos: "
    // followed by the error's, to show or log.
    std::optional<QList<TEventosExternos>> lerTodos(const std::function<void(const QString&)>& aviso);
};

using TEventosExternosService = TService<TEventosExternosDAO>;
using TEventosExternosAction = TAction<TEventosExternosDAO>;

}  // namespace dados
