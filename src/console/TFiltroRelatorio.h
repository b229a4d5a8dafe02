#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTime>
#include <QVariantList>
#include <optional>

#include "data/TAcessoBD.h"
#include "data/TClientDataSet.h"
#include "data/TEventosInternos.h"

namespace console {

// The items of the report's internal-event list, in order, and the kind of
// event whose code each stands for (there is none for the internet link's
// restoral).
struct TItemEventoInterno {
    const char* texto;
    dados::TTipoEventoInterno tipo;
};
const QList<TItemEventoInterno>& ItensEventosInternos();

// The statement of a report: text with '?' places and the values bound to them.
struct TConsultaRelatorio {
    QString sql;
    QVariantList valores;
};

// What the report's filter page chose. A criterion counts when its switch is
// ticked and something is ticked under it (the dates need only the switch).
struct TFiltroRelatorio {
    struct TCriterio {
        bool ativo = false;
        QStringList valores;  // the ticked entries
    };

    TCriterio eventos;  // internal-event codes, then the ticked external entries
    TCriterio contas;
    TCriterio particoes;  // partition numbers "0" to "3"
    TCriterio zonasUsuarios;
    TCriterio situacao;  // "T" (sent) and/or "F" (not sent)
    struct {
        bool ativo = false;
        QDate de, ate;
        std::optional<QTime> horaDe, horaAte;  // none: the whole days
    } datas;
    bool peloMenosUm = false;  // any criterion instead of all of them

    // The select over EVENTOS, newest first; every value bound.
    TConsultaRelatorio Consulta() const;
    // The criteria in words, as the report prints them under its title: the
    // period, the accounts and the situation always ("todas" when not
    // restricted), the partitions, zones or users and events when they
    // restrict, and the combine mode when any one criterion is enough.
    QStringList Criterios() const;
};

// The codes of the ticked internal-event items (by their row in
// ItensEventosInternos) as the internal events' row names them.
QStringList CodigosEventosInternos(const dados::TEventosInternos& eventos, const QList<int>& itensMarcados);

// The report's events.
dados::TClientDataSet LeEventosDoRelatorio(dados::TAcessoBD& acesso, const TConsultaRelatorio& consulta);

}  // namespace console
