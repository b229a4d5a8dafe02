/*
 * Reads the whole table into objects, in one form that throws and one that reports the failure,
 * and updates a row found by a separately given key.
 */
#include "data/TEventosExternosDAO.h"

namespace dados {

void TEventosExternosDAO::atualizar(const TEventosExternos& e, const QString& id) { atualizarOnde(e, Linha(), id); }

QList<TEventosExternos> TEventosExternosDAO::lerTodos() {
    const TClientDataSet linhas = Dao.lerPorId({});
    QList<TEventosExternos> todos;
    for (int linha = 0; linha < linhas.RecordCount(); ++linha) {
        TEventosExternos e;
        Colunas().Carrega(linhas, linha, e);
        todos << e;
    }
    return todos;
}

std::optional<QList<TEventosExternos>> TEventosExternosDAO::lerTodos(const std::function<void(const QString&)>& aviso) {
    try {
        // An empty table still gives a list, with no elements; nullopt means that the read threw.
        return lerTodos();
    } catch (const std::exception& e) {
        aviso("Problema para ler eventos: " + QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

}  // namespace dados
