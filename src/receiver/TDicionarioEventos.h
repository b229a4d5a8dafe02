#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "data/TEventosExternosDAO.h"

namespace rx {

class IContextoMotor;

// The texts of the event codes, and the rows of EVENTOS_EXTERNOS by code.
//
// The dictionary holds the built-in texts, then those of EVENTOS_EXTERNOS
// as they were at the engine's start (the old protocol's texts). The rows
// themselves (the new protocol's texts and forwarding) are read whole at the
// first event and again after the database reports a change of the table.
class TDicionarioEventos {
public:
    explicit TDicionarioEventos(IContextoMotor& contexto);

    // The built-in texts, then every row of EVENTOS_EXTERNOS in its place.
    void PreencheVetorDescricaoEvento();
    // The dictionary's text of an event code; TEvento::DescricaoPadrao for
    // an unknown one.
    QString Descricao(const QString& codigo) const;

    // The row of EVENTOS_EXTERNOS with the code, if any.
    std::optional<dados::TEventosExternos> EventoExterno(const QString& codigo);
    // The rows are read again at the next event.
    void EventosExternosMudaram() { m_eventosExternos.reset(); }

private:
    IContextoMotor& m_contexto;
    dados::TEventosExternosAction m_externos;
    QHash<QString, QString> Dictionary_Eventos;
    std::optional<QHash<QString, dados::TEventosExternos>> m_eventosExternos;
};

}  // namespace rx
