/*
 * Works out which command bar a device gets and which actions on it are enabled, from the device's
 * type, version and status and the user's access string. A rule table picks the bar by type, the
 * protocol test may then replace it, and the enabled actions are those the user's rights grant
 * minus those the rule withholds. No state is kept between calls, so the answer holds only for the
 * values passed in.
 */
#include "console/BarraComandos.h"

#include "console/DireitosAcesso.h"

#include <QStringList>

#include "console/ComandosDispositivo.h"

namespace console {

namespace {

// The bar of each type and the device actions that type never gets.
struct TRegraBarra {
    QStringList tipos;
    TBarra barra;
    QList<int> tagsDesabilitadas;
};

const QList<TRegraBarra>& Regras() {
    static const QList<TRegraBarra> regras{
        {{"T520", "T520NOVO", "OUTRO"}, TBarra::T520, {}},
        {{"T520ORVEL"}, TBarra::T520, {tag::Pgm2}},
        {{"T520ETHERNET"}, TBarra::T520, {tag::Pgm2, tag::Reiniciar}},
        {{"ZENTRA20", "ZENTRA20/ORVEL", "ZENTRA20ETHERNET", "ZENTRA32ZOLT", "ZENTRA8ORVEL", "VORSANO400", "VORSANO200",
          "ZENTRA100MORV", "ZENTRA20MORV", "ZENTRAGRELM32"},
         TBarra::Zentra20,
         {}},
        {{"ZENTRAVORTA"}, TBarra::Zentra20, {tag::MonitoramentoZentra20}},
    };
    return regras;
}

const QStringList Vorsanos{"VORSANO400", "VORSANO200"};
const QString OffLine = "OFF-LINE";

}  // namespace

const QList<int>& TagsAcoesDispositivo() {
    static const QList<int> tags{tag::UpDownload,
                                 tag::CancelUpDownload,
                                 tag::Pgm1,
                                 tag::Pgm2,
                                 tag::ProgramacaoT520,
                                 tag::AtualizarT520,
                                 tag::Reiniciar,
                                 tag::Desconectar,
                                 tag::AtualizarZentra20,
                                 tag::ProgramacaoZentra20,
                                 tag::MonitoramentoZentra20,
                                 tag::AtualizarNovoProtocolo,
                                 tag::MonitorarNovoProtocolo,
                                 tag::DesconectarNovoProtocolo,
                                 tag::ProgramacaoNovoProtocolo};
    return tags;
}

bool TemDireito(const QString& acesso, int tagAcao) {
    // Negative tags are refused here first, because Concede grants them as needing no right.
    return tagAcao >= 0 && DireitosAcesso(acesso).Concede(tagAcao);
}

TEstadoBarra EstadoBarraComandos(const QString& tipo, const QString& versao, const QString& status,
                                 const QString& acesso) {
    TEstadoBarra estado;
    QList<int> desabilitadas;
    // The loop runs on after a match, so a type listed in two rules would take the last one; each
    // type must stand in a single rule.
    for (const auto& regra : Regras()) {
        if (!regra.tipos.contains(tipo)) continue;
        estado.barra = regra.barra;
        desabilitadas = regra.tagsDesabilitadas;
    }
    // Must follow the table, since it overrides it: ZENTRA32ZOLT at version "5.1" leaves the loop
    // with the Zentra20 bar and ends with NovoProtocolo. T-520+ is in no rule and gets its bar
    // only here.
    if (IsProtocoloNovo(tipo, versao)) {
        estado.barra = TBarra::NovoProtocolo;
        desabilitadas.clear();
    }
    if (estado.barra == TBarra::Nenhuma) return estado;

    estado.programacaoEMonitorar = !Vorsanos.contains(tipo);
    estado.habilitada = status != OffLine;
    // An off-line device keeps its bar but leaves with an empty tag set, so Habilitada answers
    // false for every action.
    if (!estado.habilitada) return estado;
    for (int t : TagsAcoesDispositivo())
        if (TemDireito(acesso, t) && !desabilitadas.contains(t)) estado.tagsHabilitadas.insert(t);
    return estado;
}

}  // namespace console
