/*
 * Turns the choices of the report's filter into a parameterised select and into the words printed
 * under the title. Consulta adds a clause and its values for each criterion that restricts, and
 * LeEventosDoRelatorio runs the result. Criterios applies the same tests of what restricts, so a
 * change to them in one method must be made in the other for the printed text to match the rows.
 */
#include "console/TFiltroRelatorio.h"

#include <QDateTime>

namespace console {

using dados::TTipoEventoInterno;

namespace {

// One placeholder for each value, so 3 gives "?, ?, ?". The callers skip empty lists, which would
// otherwise produce "in ()", invalid SQL.
QString lugares(qsizetype quantos) {
    QStringList l;
    for (qsizetype i = 0; i < quantos; ++i) l << "?";
    return l.join(", ");
}

}  // namespace

const QList<TItemEventoInterno>& ItensEventosInternos() {
    using T = TTipoEventoInterno;
    // The position in this list is the row number that CodigosEventosInternos receives, so
    // reordering the items changes which code a ticked row yields.
    static const QList<TItemEventoInterno> itens{
        {"RESET DO SISTEMA", T::Reset_Sistema},
        {"FALHA DE KEEP ALIVE", T::Falha_Keep_Alive},
        {"RESTAURAÇÃO DE KEEP ALIVE", T::Restauracao_Keep_Alive},
        {"IMEI ADICIONADO À LISTA DE LIBERADOS", T::IMEI_Liberado},
        {"IMEI ADICIONADO À LISTA DE BLOQUEADOS", T::IMEI_Bloqueado},
        {"IMEI ADICIONADO À LISTA DE PENDENTES", T::IMEI_Pendente},
        {"CONFIGURAÇÃO DO SOFTWARE ALTERADA", T::Config_RX_IP_Alterado},
        {"FALHA DE PC", T::Falha_PC},
        {"RESTABELECE PC", T::Restauracao_PC},
        {"CLIENTE DESCONECTADO PELO SOFTWARE", T::Cliente_Desconectado_Servidor},
        {"FALHA DE CONEXÃO", T::Falha_Conexao},
    };
    return itens;
}

QStringList CodigosEventosInternos(const dados::TEventosInternos& eventos, const QList<int>& itensMarcados) {
    QStringList codigos;
    // Each row must be a valid index of the list, as at() does not accept one out of range.
    for (const int item : itensMarcados) codigos << eventos.Codigo(ItensEventosInternos().at(item).tipo);
    return codigos;
}

TConsultaRelatorio TFiltroRelatorio::Consulta() const {
    QStringList clausulas;
    QVariantList valores;
    // Adds the clause and its values together: placeholders are bound by position, so the values
    // must follow the order of the clauses.
    const auto lista = [&](const TCriterio& c, const QString& coluna) {
        if (!c.ativo || c.valores.isEmpty()) return;
        clausulas << "(" + coluna + " in (" + lugares(c.valores.size()) + "))";
        for (const QString& v : c.valores) valores << v;
    };
    lista(eventos, "EVENTO");
    lista(contas, "CONTA");
    if (particoes.ativo && !particoes.valores.isEmpty()) {
        // Compared as text, in both spellings devices store ("0" and "00"
        // are partition 0): a partition that is no number ("0A") simply
        // does not match, where a cast would fail the whole report.
        QStringList grafias;
        // "1" becomes "1" and "01", so two ticked partitions take four places. The count of places
        // therefore comes from this list and not from the ticked one.
        for (const QString& v : particoes.valores) grafias << v << v.rightJustified(2, '0');
        clausulas << "(PARTICAO in (" + lugares(grafias.size()) + "))";
        for (const QString& g : grafias) valores << g;
    }
    lista(zonasUsuarios, "USUARIO");
    lista(situacao, "ENVIADO");
    if (datas.ativo) {
        // The last second is taken whole: the server stamps events to the millisecond.
        const QDateTime de(datas.de, datas.horaDe.value_or(QTime(0, 0)));
        // The end is exclusive and one second later: with no time given, the last day's 23:59:59
        // becomes midnight of the next day, and an event at 23:59:59.500 is still included.
        const QDateTime ate = QDateTime(datas.ate, datas.horaAte.value_or(QTime(23, 59, 59))).addSecs(1);
        clausulas << "(DATA_HORA >= ? and DATA_HORA < ?)";
        valores << de << ate;
    }
    QString sql = "select * from EVENTOS ";
    // Each clause carries its own parentheses, so the date pair stays together when the clauses
    // are joined with "or". With no clause there is no "where", and the report covers the whole
    // table.
    if (!clausulas.isEmpty()) sql += "where " + clausulas.join(peloMenosUm ? " or " : " and ") + " ";
    // Events stored in one transaction share their time: the newest number first.
    return {sql + "order by DATA_HORA desc, ID desc", valores};
}

QStringList TFiltroRelatorio::Criterios() const {
    const auto restringe = [](const TCriterio& c) { return c.ativo && !c.valores.isEmpty(); };
    const auto lista = [&](const TCriterio& c) { return restringe(c) ? c.valores.join(", ") : QString("todas"); };
    QString periodo = "sem limite";
    if (datas.ativo) {
        const QString formato = "dd/MM/yyyy HH:mm:ss";
        // The end is printed as chosen, for example 23:59:59, without the extra second that the
        // query adds.
        periodo = "de " + QDateTime(datas.de, datas.horaDe.value_or(QTime(0, 0))).toString(formato) + " a " +
                  QDateTime(datas.ate, datas.horaAte.value_or(QTime(23, 59, 59))).toString(formato);
    }
    QStringList situacoes;
    if (restringe(situacao))
        for (const QString& v : situacao.valores) situacoes << (v == "T" ? "Enviado" : QString("Não enviado"));
    QStringList criterios{"Período: " + periodo, "Contas: " + lista(contas),
                          "Situação: " + (situacoes.isEmpty() ? QString("todas") : situacoes.join(", "))};
    for (const auto& [criterio, nome] : {std::pair{&particoes, "Partições"},
                                         std::pair{&zonasUsuarios, "Zonas/Usuários"}, std::pair{&eventos, "Eventos"}})
        if (restringe(*criterio)) criterios << QString::fromUtf8(nome) + ": " + criterio->valores.join(", ");
    // Counts the criteria that restrict, because with a single one "or" and "and" select the same
    // events and the note on combining would say nothing.
    const int restritivos = int(datas.ativo) + int(restringe(eventos)) + int(restringe(contas)) +
                            int(restringe(particoes)) + int(restringe(zonasUsuarios)) + int(restringe(situacao));
    if (peloMenosUm && restritivos > 1) criterios << "Eventos que atendem a pelo menos um dos critérios";
    return criterios;
}

dados::TClientDataSet LeEventosDoRelatorio(dados::TAcessoBD& acesso, const TConsultaRelatorio& consulta) {
    return acesso.ExecutaLeitura(consulta.sql, consulta.valores);
}

}  // namespace console
