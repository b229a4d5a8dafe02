/*
 * Reads and writes the rows of EVENTOS_EXTERNOS, with three fields handled by position: code,
 * description and flag. preencheParametros and carrega must keep that same order, and both the
 * update and the reading of whole lists go through them.
 */
#include "data/EventosExternos.h"

#include "data/AppConst.h"
#include "data/Evento.h"

QString TEventosExternos::Descricao() const {
    return m_descricao.isEmpty() ? TEvento::DescricaoPadrao : m_descricao;
}

TEventosExternosDAO::TEventosExternosDAO(PrivateCreate)
    : TEntidadeDao("EVENTOS_EXTERNOS", CamposTabEventosExternos) {}

QVariantList TEventosExternosDAO::preencheParametros(const TEventosExternos& e) const {
    return {e.Cod_Evento(), e.Descricao(), QString(e.Enviar() ? "T" : "F")};
}

void TEventosExternosDAO::carrega(const TClientDataSet& d, int linha, TEventosExternos& e) const {
    e.setCod_Evento(d.Texto(linha, ListaCampos[0]));
    e.setDescricao(d.Texto(linha, ListaCampos[1]));
    e.setEnviar(d.Flag(linha, ListaCampos[2]));
}

void TEventosExternosDAO::atualizar(const TEventosExternos& e, const QString& id) {
    // The code in e goes into the new values while id fills the key condition, so the row is found
    // by its old code even when e carries another.
    Dao.atualizar(ListaCampos, preencheParametros(e), condicaoChave(), {id});
}

QList<TEventosExternos> TEventosExternosDAO::lerTodos() {
    const TClientDataSet linhas = Dao.lerPorId({});
    QList<TEventosExternos> todos;
    for (int linha = 0; linha < linhas.RecordCount(); ++linha) {
        TEventosExternos e;
        carrega(linhas, linha, e);
        todos << e;
    }
    return todos;
}

std::optional<QList<TEventosExternos>> TEventosExternosDAO::lerTodos(
    const std::function<void(const QString&)>& aviso) {
    // An empty table gives an empty list, so nullopt means a failure alone. aviso must hold a
    // callable, since calling an empty std::function throws out of the handler.
    try {
        return lerTodos();
    } catch (const std::exception& e) {
        aviso("Problema para ler eventos: " + QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}
