/*
 * Saves, looks up and inserts device rows, each save bound to a chosen set of columns so that the
 * rest of the row stays as the database holds it. The plain and grouped forms of a save share one
 * column list, so they cannot drift apart. Lookups build their condition and their parameters from
 * the same list, which keeps placeholders and values in step. Finding or creating a device reads
 * first, then inserts, and reads again if the insert fails.
 */
#include "data/TDispositivoDao.h"

#include "data/KRVUtils.h"

namespace dados {

namespace {

using C = TColCliente;
const auto& Tabela = TabelaCliente;

const QString Desconhecido = QStringLiteral("?");

// Keys read by one statement at most: well within the server's limit on the
// items of an "in" list.
constexpr int ChavesPorLeitura = 500;

QList<C> LinhaSemSituacao() {
    QList<C> colunas = Tabela.Conjunto(TodaLinha);
    colunas.removeOne(C::SITUACAO);
    return colunas;
}

// "CLIENTE.<column> = ?" for each column, joined by "and".
QString Onde(const QList<C>& colunas) {
    // The list {C::IMEI, C::MAC} gives two conditions in that order; the values must be bound from
    // the same list, or a value would meet the wrong column.
    QStringList condicoes;
    for (C c : colunas) condicoes << Tabela.Nome() + "." + Tabela.Nome(c) + " = ?";
    return condicoes.join(" and ");
}

// Made on the first call and kept, so the returned reference stays valid and later saves reuse the
// list.
const QList<C>& ColunasDoReceptor() {
    static const QList<C> colunas = Tabela.Conjunto(ConjuntoCliente::Receptor);
    return colunas;
}

const QList<C>& ColunasDaSupervisao() {
    static const QList<C> colunas = Tabela.Conjunto(ConjuntoCliente::Supervisao);
    return colunas;
}

}  // namespace

int TDispositivoDao::Atualizar(const TDispositivo& d) {
    static const QList<C> colunas = LinhaSemSituacao();
    return atualizarColunas(d, colunas);
}

int TDispositivoDao::AtualizarEstado(const TDispositivo& d) { return atualizarColunas(d, ColunasDoReceptor()); }

int TDispositivoDao::AtualizarSupervisao(const TDispositivo& d) { return atualizarColunas(d, ColunasDaSupervisao()); }

int TDispositivoDao::AtualizarEstadoEmGrupo(const TDispositivo& d) {
    return atualizarColunasEmGrupo(d, ColunasDoReceptor());
}

int TDispositivoDao::AtualizarSupervisaoEmGrupo(const TDispositivo& d) {
    return atualizarColunasEmGrupo(d, ColunasDaSupervisao());
}

void TDispositivoDao::AtualizarSupervisao(const std::vector<const TDispositivo*>& dispositivos) {
    // The pointers must be non-null and stay valid until this call returns. Each grouped save's
    // count is dropped, since it is -1 while the row still waits.
    Dao.Acesso().EmTransacao(
        [&] {
            for (const TDispositivo* d : dispositivos) AtualizarSupervisaoEmGrupo(*d);
        },
        true);
}

int TDispositivoDao::AtualizarSituacao(const TDispositivo& d) { return atualizarColunas(d, {C::SITUACAO}); }

int TDispositivoDao::atualizarAtributosTemporarios(const TDispositivo& d) {
    const unsigned conjunto = EstadoDaFamilia(d);
    if (conjunto == 0) return 0;
    // A copy takes the "?" texts, so the caller's device keeps its own values.
    TDispositivo estado = d;
    // A panel that reports partitions A and B only writes C and D as unknown.
    if (d.Modelo().colunasEstado == protocolo::TColunasEstado::PainelAB)
        for (int p = 3; p <= 4; ++p) {
            estado.setContaParticao(p, Desconhecido);
            estado.setPart(p, Desconhecido);
            estado.setSirene(p, Desconhecido);
        }
    return atualizarColunasEmGrupo(estado, Tabela.Conjunto(conjunto));
}

int TDispositivoDao::AtualizarUltimoEvento(const TDispositivo& d) { return atualizarColunas(d, {C::ULTIMO_EVENTO}); }

int TDispositivoDao::GetNovaCota() {
    // Firebird's rdb$database holds exactly one row, so the generator steps once per call.
    // Generators stand outside transaction control: a rollback does not give a quota back, and
    // gaps can occur.
    return Dao.retornaDados(krv::SelectFromWhere("gen_id(GEN_ID_COTA, 1) as ID", "rdb$database", {})).Inteiro(0, "ID");
}

QString TDispositivoDao::UltimoEventoOnde(const QList<C>& colunas, const TDispositivo& d) {
    const QString ultimo = Tabela.Nome(C::ULTIMO_EVENTO);
    const TClientDataSet linhas = Dao.retornaDados(
        krv::SelectFromWhere(Tabela.Nome() + "." + ultimo, Tabela.Nome(), Onde(colunas)), Tabela.Valores(d, colunas));
    // Only the first row is read and no order is asked for, so the answer is definite only where
    // the condition matches one row.
    return linhas.IsEmpty() ? QString() : linhas.Texto(0, ultimo);
}

QString TDispositivoDao::UltimoEventoPorImeiMac(const TDispositivo& d) {
    return UltimoEventoOnde({C::IMEI, C::MAC}, d);
}

QString TDispositivoDao::UltimoEventoPorNumeroDeSerie(const TDispositivo& d) {
    return UltimoEventoOnde({C::NUMERO_DE_SERIE}, d);
}

QString TDispositivoDao::UltimoEventoPorChave(const TDispositivo& d) { return UltimoEventoOnde({C::ID_PRODUTO}, d); }

QHash<QString, TDispositivo> TDispositivoDao::LerPorChaves(const QStringList& chaves) {
    const QString chave = Tabela.Nome(Tabela.Chave());
    QHash<QString, TDispositivo> lidos;
    // 1200 keys make three statements of 500, 500 and 200, since mid() stops at the list's end. An
    // empty list never enters the loop, so no empty "in ()" is sent.
    for (qsizetype i = 0; i < chaves.size(); i += ChavesPorLeitura) {
        const QStringList parte = chaves.mid(i, ChavesPorLeitura);
        const TClientDataSet linhas =
            Dao.lerPorId(chave + " in (" + krv::Marcadores(int(parte.size())) + ")", {parte.begin(), parte.end()});
        for (int l = 0; l < linhas.RecordCount(); ++l) {
            TDispositivo d;
            Tabela.Carrega(linhas, l, d);
            lidos.insert(linhas.Texto(l, chave), std::move(d));
        }
    }
    return lidos;
}

void TDispositivoDao::CriarEmGrupo(const TDispositivo& d) {
    if (!Dao.Acesso().EscritasEmGrupo()) {
        criar(d);
        return;
    }
    static const QList<C> colunas = [] {
        QList<C> semChave = Linha();
        semChave.removeOne(Tabela.Chave());
        return semChave;
    }();
    Dao.criarEmGrupo(Tabela.Nomes(colunas), Tabela.Valores(d, colunas), Tabela.Nome(Tabela.Chave()),
                     Tabela.Valor(d, Tabela.Chave()));
}

TDispositivoLocalizado TDispositivoDao::LocalizaOuCria(const QString& chave, const TDispositivo& novo) {
    const QString chaveDerivada = novo.ID_Produto();
    if (auto achado = lerPorId(chave)) return {*achado, false};
    if (chaveDerivada != chave)
        if (auto achado = lerPorId(chaveDerivada)) return {*achado, false};
    // The insert itself settles the race: when it fails, one more read goes by the derived key,
    // the one novo is stored under. If that finds nothing, the failure had another cause and is
    // thrown on unchanged.
    try {
        criar(novo);
        return {novo, true};
    } catch (const EErroBancoDados&) {
        // Another connection inserted the same key since the reads above.
        if (auto achado = lerPorId(chaveDerivada)) return {*achado, false};
        throw;
    }
}

}  // namespace dados
