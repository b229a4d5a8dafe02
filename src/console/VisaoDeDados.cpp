#include "console/VisaoDeDados.h"

#include <iterator>
#include <stdexcept>

namespace console {

using namespace dados;

namespace {

using C = TColCliente;
using E = TExibirDispositivos;
using Colunas = QList<C>;

// quantas columns that stand one after the other in CLIENTE from primeira
// (the accounts, partitions and sirens of partitions A, B, C, D, 5 to 16).
Colunas Seguidas(C primeira, int quantas) {
    Colunas cs;
    for (int i = 0; i < quantas; ++i) cs << static_cast<C>(static_cast<int>(primeira) + i);
    return cs;
}

const Colunas StatusEIdentidade{C::STATUS, C::SITUACAO, C::NOME, C::TELEFONE, C::TIPO, C::VERSAO};
const Colunas TemposKeepAlive{C::TIMEOUT_KEEP_ALIVE_GPRS, C::TIMEOUT_KEEP_ALIVE_ETHERNET, C::TIMEOUT_DESCONECTAR};
// The keep-alive intervals and the closing columns every device view ends with.
const Colunas IntervalosEOrigem{C::INTERVALO_KEEP_ALIVE_GPRS, C::INTERVALO_KEEP_ALIVE_ETH, C::HAB_KEEP_ALIVE_AUT,
                                C::IP_ORIGEM};

// The modules of the T520 family: inputs, outputs and signal, one account.
Colunas Modulo() {
    return Colunas{C::ID_PRODUTO, C::IMEI, C::CONTA_A} + StatusEIdentidade + TemposKeepAlive +
           Colunas{C::PGM1, C::PGM2, C::ENT1, C::ENT2, C::SIMCARD, C::DOWNLOAD, C::NIVEL_SINAL} + IntervalosEOrigem;
}

// The panels: an account, a partition and a siren per partition they report,
// and the row number where a panel has more than two partitions.
Colunas Painel(int particoes) {
    Colunas cs = Colunas{C::NUMERO_DE_SERIE, C::ID_PRODUTO, C::IMEI, C::MAC} + Seguidas(C::CONTA_A, particoes) +
                 StatusEIdentidade + TemposKeepAlive + Colunas{C::SIMCARD, C::NIVEL_SINAL} +
                 Seguidas(C::PART_A, particoes) + Colunas{C::SIRENE_A, C::PROBLEMA} +
                 Seguidas(C::SIRENE_B, particoes - 1) +
                 Colunas{C::PARTICIONADO, C::VIA, C::OPERADORA, C::FREQUENCIA, C::IP};
    if (particoes > 2) cs << C::ID;
    return cs + IntervalosEOrigem;
}

// The one-partition panels.
Colunas Vorsano() {
    return Colunas{C::ID_PRODUTO, C::IMEI, C::MAC, C::CONTA_A} + StatusEIdentidade + TemposKeepAlive +
           Colunas{C::SIMCARD, C::NIVEL_SINAL, C::PART_A, C::SIRENE_A, C::PROBLEMA,
                   C::VIA,     C::OPERADORA,   C::IP,     C::ID} +
           IntervalosEOrigem;
}

// Each device data set: the words of the type filter that choose it (found
// anywhere in the filter word, without regard to case; tried in this order)
// and its columns.
struct TExibicao {
    E exibir;
    QStringList palavras;
    Colunas colunas;
};

const TExibicao Exibicoes[] = {
    {E::Todos, {FiltroTodos}, TabelaCliente.Conjunto(TodaLinha)},
    {E::T520Kesli, {"T-520+"}, Colunas{C::NUMERO_DE_SERIE} + Modulo()},
    {E::T520, {"T520"}, Modulo()},
    {E::Zentra32, {"ZENTRA32"}, Painel(4)},
    {E::ZentraGrelm32, {"ZENTRAGRELM32"}, Painel(4)},
    {E::Zentra100, {"ZENTRA100MORV"}, Painel(16)},
    {E::Zentra20, {"ZENTRA20", "ZENTRAVORTA", "ZENTRA8ORVEL"}, Painel(2)},
    {E::Vorsano400, {"VORSANO400"}, Vorsano()},
    {E::Vorsano200, {"VORSANO200"}, Vorsano()},
};

// The filter's columns, by position in the filter list.
const C ColunasDoFiltro[] = {C::SITUACAO, C::STATUS, C::TIPO};

// Filter words that also list the rows written with another spelling of the
// same value.
struct TOutraGrafia {
    C coluna;
    const char* valor;
    const char* outra;
};
const TOutraGrafia OutrasGrafias[] = {
    {C::TIPO, "T520", "T520NOVO"},
    {C::TIPO, "ZENTRA20ORVEL", "ZENTRA20/ORVEL"},
};

// Where the search text is looked for: the name and the sixteen accounts.
const Colunas ColunasDaPesquisa = Colunas{C::NOME} + Seguidas(C::CONTA_A, 16);

QString Nome(C c) { return TabelaCliente.Nome(c); }

// "(a or b ...)", or a alone.
QString Alternativas(const QStringList& condicoes) {
    return condicoes.size() == 1 ? condicoes.front() : "(" + condicoes.join(" or ") + ")";
}

// The condition of one filter word, its values added to parametros.
QString CondicaoDoFiltro(C coluna, const QString& valor, QVariantList& parametros) {
    const QString igual = Nome(coluna) + " = ?";
    QStringList condicoes{igual};
    parametros << valor;
    for (const TOutraGrafia& g : OutrasGrafias) {
        if (g.coluna != coluna || valor != QLatin1String(g.valor)) continue;
        condicoes << igual;
        parametros << QString::fromLatin1(g.outra);
    }
    return Alternativas(condicoes);
}

// The search condition, the pattern added to parametros once per column.
// Firebird gives a placeholder the type of the column it is compared with, so
// a pattern longer than an account (8 characters) would be refused as
// truncated: the placeholder is cast to the pattern's own length.
QString CondicaoDaPesquisa(const QString& nome, QVariantList& parametros) {
    const QString padrao = "%" + nome.toUpper() + "%";
    const QString marca = QString("cast(? as varchar(%1))").arg(padrao.size());
    QStringList condicoes;
    for (C c : ColunasDaPesquisa) {
        condicoes << "upper(" + Nome(c) + ") like " + marca;
        parametros << padrao;
    }
    return Alternativas(condicoes);
}

}  // namespace

QList<TColCliente> ColunasDaVisao(TExibirDispositivos exibir) {
    for (const TExibicao& e : Exibicoes)
        if (e.exibir == exibir) return e.colunas;
    throw std::invalid_argument("unknown device view");
}

TExibirDispositivos ExibicaoDoTipo(const QString& tipo, TExibirDispositivos atual) {
    for (const TExibicao& e : Exibicoes)
        for (const QString& palavra : e.palavras)
            if (tipo.contains(palavra, Qt::CaseInsensitive)) return e.exibir;
    return atual;
}

TLeituraVisaoDeDados LerVisaoDeDados(const QStringList& lista, const QString& nome, TExibirDispositivos atual) {
    if (lista.size() != static_cast<qsizetype>(std::size(ColunasDoFiltro)))
        throw std::invalid_argument("the device filter holds a situation, a status and a device word");
    TLeituraVisaoDeDados leitura;
    leitura.exibir = ExibicaoDoTipo(lista.back(), atual);
    leitura.colunas = ColunasDaVisao(leitura.exibir);

    QStringList condicoes;
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (lista[i] != FiltroTodos) condicoes << CondicaoDoFiltro(ColunasDoFiltro[i], lista[i], leitura.parametros);
    if (!nome.isEmpty()) condicoes << CondicaoDaPesquisa(nome, leitura.parametros);

    leitura.sql = "select " + TabelaCliente.Nomes(leitura.colunas).join(", ") + " from " + TabelaCliente.Nome();
    if (!condicoes.isEmpty()) leitura.sql += " where " + condicoes.join(" and ");
    leitura.sql += " order by " + Nome(C::CONTA_A);
    return leitura;
}

TClientDataSet AbreVisaoDeDados(TAcessoBD& acesso, const TLeituraVisaoDeDados& leitura) {
    return acesso.ExecutaLeitura(leitura.sql, leitura.parametros);
}

}  // namespace console
