#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "data/EntidadeChain.h"
#include "data/TabelaEventosExternos.h"

// One row of EVENTOS_EXTERNOS: the text shown and stored for an event code
// that panels send, and whether events with that code are forwarded to the
// monitoring software.
class TEventosExternos {
public:
    QString Cod_Evento() const { return m_codEvento; }
    void setCod_Evento(const QString& valor) { m_codEvento = valor; }
    // An empty text reads as "EVENTO NÃO CADASTRADO".
    QString Descricao() const;
    void setDescricao(const QString& valor) { m_descricao = valor; }
    bool Enviar() const { return m_enviar; }
    void setEnviar(bool valor) { m_enviar = valor; }

private:
    QString m_codEvento;
    QString m_descricao;
    bool m_enviar = false;
};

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
