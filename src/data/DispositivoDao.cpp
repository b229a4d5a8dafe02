/*
 * Maps a device to and from its row in table CLIENTE and runs the reads and writes that need more
 * than the generic chain. preencheParametros lays the device out as one list of values in the
 * column order of CamposTabCliente, and the positions used elsewhere in the code count in that
 * list, so a change of order has to reach all of them. Partial writes build the full list first,
 * then pick values and column names through a TSubconjunto prepared in the constructor.
 * Identification goes through LocalizaOuCria, which reads by key before it inserts.
 */
#include "data/DispositivoDao.h"

#include "data/AppConst.h"
#include "data/KRVUtils.h"

namespace {

// Positions in CamposTabCliente.
constexpr int PosChave = 0;
constexpr int PosImei = 1;
constexpr int PosMac = 2;
constexpr int PosNumeroDeSerie = 3;
constexpr int PosSituacao = 21;
// Accounts, partition states and sirens of partitions C and D.
constexpr int PosicoesParticoesCD[] = {6, 7, 38, 39, 55, 56};

// Whole-row saves leave this column alone, because it is written only through
// AtualizarUltimoEvento.
const QString CampoUltimoEvento = QStringLiteral("ULTIMO_EVENTO");
const QString Desconhecido = QStringLiteral("?");

// A text as it is stored: an empty text stays an empty text, not a null.
QString texto(const QString& valor) { return valor.isNull() ? QString(0, QChar()) : valor; }

// The result follows the order of posicoes, so it pairs one to one with the campos of the same
// subset.
QVariantList escolhe(const QVariantList& valores, const QList<int>& posicoes) {
    QVariantList escolhidos;
    escolhidos.reserve(posicoes.size());
    for (int pos : posicoes) escolhidos << valores[pos];
    return escolhidos;
}

}  // namespace

TDispositivoDao::TDispositivoDao(PrivateCreate)
    : TEntidadeDao(QStringLiteral("CLIENTE"), CamposTabCliente),
      m_modulo(subconjunto(CamposTabClienteTempOnlyGprs)),
      m_zentra20(subconjunto(CamposTabClienteTempOnlyZentra20)),
      m_zentra100(subconjunto(CamposTabClienteTempOnlyZentra100)) {
    // Positions are looked up in the full list, not the shortened one: the column at 22 moves to
    // index 21 here but keeps position 22, where its value sits.
    QStringList semSituacao = CamposTabCliente;
    semSituacao.removeAt(PosSituacao);
    m_semSituacao = subconjunto(semSituacao);
}

// Each name has to exist in CamposTabCliente: indexOf gives -1 for a missing one, and escolhe
// would then index with it.
TDispositivoDao::TSubconjunto TDispositivoDao::subconjunto(const QStringList& campos) {
    TSubconjunto s{campos, {}};
    for (const QString& campo : campos) s.posicoes << CamposTabCliente.indexOf(campo);
    return s;
}

// The accounts start at 4 and fill up to 19, which puts Status at 20 and Situacao at 21. The
// partition states start at 36, so partition 3 lands on 38.
QVariantList TDispositivoDao::preencheParametros(const TDispositivo& d) const {
    QVariantList v;
    v.reserve(ListaCampos.size());
    v << d.ID_Produto() << d.IMEI() << d.MacAddress() << d.NumeroDeSerie();
    for (int p = 1; p <= TDispositivo::NumeroDeParticoes; ++p) v << d.ContaParticao(p);
    v << d.Status() << d.Situacao() << d.NomeCliente() << d.Telefone() << d.TipoProduto() << d.Versao()
      << d.TimeOut_KeepAlive_GPRS() << d.TimeOut_KeepAlive_Ethernet() << d.TimeOut_Desconectar() << d.Pgm1()
      << d.Pgm2() << d.Ent1() << d.Ent2() << d.SimCard() << d.Download() << d.NivelSinal();
    for (int p = 1; p <= TDispositivo::NumeroDeParticoes; ++p) v << d.Part(p);
    v << d.Sirene(1) << d.Problema();
    // The siren of partition 1 is at 52 and Problema at 53, so this run starts at 54 with
    // partition 2, and partition 3 lands on 55.
    for (int p = 2; p <= TDispositivo::NumeroDeParticoes; ++p) v << d.Sirene(p);
    v << d.Particionado() << d.Via() << d.Operadora() << d.Frequencia() << d.Ip()
      << QString(d.EventoRestauracao() ? "T" : "F") << d.IntervaloKeepAliveGPRS() << d.IntervaloKeepAliveEth()
      << (d.Habilita_Keep_Alive_Automatico() ? 1 : 0) << d.IPOrigem();
    for (QVariant& valor : v)
        if (valor.typeId() == QMetaType::QString) valor = texto(valor.toString());
    return v;
}

// The columns a row gives a device, in this order (the type before the link,
// so that the T520 family's link rule applies); the other columns keep what
// the device holds.
void TDispositivoDao::carrega(const TClientDataSet& dados, int linha, TDispositivo& d) const {
    const auto textoEm = [&](int pos) { return dados.Texto(linha, ListaCampos[pos]); };
    const auto inteiroEm = [&](int pos) { return dados.Inteiro(linha, ListaCampos[pos]); };
    // setIMEI ignores a text shorter than the one held, so a device that already has a longer IMEI
    // keeps it.
    d.setIMEI(textoEm(1));
    d.setMacAddress(textoEm(2));
    d.setNumeroDeSerie(textoEm(3));
    d.setConta(textoEm(4));
    d.setContaParticao(2, textoEm(5));
    d.setSituacao(textoEm(21));
    d.setNomeCliente(textoEm(22));
    d.setTelefone(textoEm(23));
    d.setTipoProduto(textoEm(24));
    d.setVersao(textoEm(25));
    d.setTimeOut_KeepAlive_GPRS(inteiroEm(26));
    d.setTimeOut_KeepAlive_Ethernet(inteiroEm(27));
    d.setTimeOut_Desconectar(inteiroEm(28));
    d.setVia(textoEm(70));
    d.setEventoRestauracao(dados.Flag(linha, ListaCampos[74]));
    d.setStatus(textoEm(20));
    d.setHabilita_Keep_Alive_Automatico(inteiroEm(77) == 1);
    d.setIntervaloKeepAliveGPRS(inteiroEm(75));
    d.setIntervaloKeepAliveEth(inteiroEm(76));
    // Not among the row's 79: read with them so that the receiver knows a
    // device's last event from the read that identifies it.
    d.setUltimoEvento(dados.Texto(linha, CampoUltimoEvento));
}

// The key follows type and version: a ZENTRA20/ORVEL going from version 5 to 6 changes from IMEI
// plus MAC to its serial number, and a row stored under the former key is no longer matched.
int TDispositivoDao::Atualizar(const TDispositivo& d, TSituacao situacao) {
    const QVariantList valores = preencheParametros(d);
    if (situacao == TSituacao::Grava) return Dao.atualizar(ListaCampos, valores, condicaoChave(), {valores[PosChave]});
    return Dao.atualizar(m_semSituacao.campos, escolhe(valores, m_semSituacao.posicoes), condicaoChave(),
                         {valores[PosChave]});
}

// The first family that matches chooses the columns.
const TDispositivoDao::TSubconjunto* TDispositivoDao::subconjuntoDaFamilia(const TDispositivo& d) const {
    // This test has to come first: T520ETHERNET carries the FamiliaZentraOuVorsano flag and would
    // otherwise get the m_zentra20 columns.
    if (d.IsT520Family() || d.IsT520Ethernet()) return &m_modulo;
    if (d.IsZentra100()) return &m_zentra100;
    // ZENTRA20MORV has no family flag in the type table, hence its own test.
    if (d.IsZentra20Morv() || d.IsZentraOrVorsanoFamily()) return &m_zentra20;
    return nullptr;
}

int TDispositivoDao::atualizarAtributosTemporarios(const TDispositivo& d) {
    const TSubconjunto* s = subconjuntoDaFamilia(d);
    // A caller can't tell this 0 from an update that matched no row.
    if (!s) return 0;
    // The list stays whole until the last step because PosicoesParticoesCD counts in the full row;
    // after escolhe those positions would point at other columns.
    QVariantList valores = preencheParametros(d);
    // Of the four-partition panels only these two report partitions C and D.
    if (s == &m_zentra20 && !d.IsZentra32() && !d.IsZentraGrelm32())
        for (int pos : PosicoesParticoesCD) valores[pos] = Desconhecido;
    return Dao.atualizar(s->campos, escolhe(valores, s->posicoes), condicaoChave(), {valores[PosChave]});
}

int TDispositivoDao::AtualizarUltimoEvento(const TDispositivo& d) {
    return Dao.atualizar({CampoUltimoEvento}, {texto(d.UltimoEvento())}, "CLIENTE." + condicaoChave(),
                         {texto(d.ID_Produto())});
}

// rdb$database holds a single row, so the generator advances once per call. Generators stand
// outside transaction control, so a rollback doesn't give a number back.
int TDispositivoDao::GetNovaCota() {
    return Dao.retornaDados(krv::SelectFromWhere("gen_id(GEN_ID_COTA, 1) as ID", "rdb$database", {}))
        .Inteiro(0, "ID");
}

// condicao becomes part of the statement text, so values belong in parametros. If several rows
// match, the first one returned answers, with no order requested.
QString TDispositivoDao::UltimoEventoOnde(const QString& condicao, const QVariantList& parametros) {
    const TClientDataSet linhas =
        Dao.retornaDados(krv::SelectFromWhere("CLIENTE." + CampoUltimoEvento, "CLIENTE", condicao), parametros);
    return linhas.IsEmpty() ? QString() : linhas.Texto(0, CampoUltimoEvento);
}

// Old-protocol panels on the Ethernet link share one IMEI text, so the MAC is what separates them.
// texto matters here because a comparison with null matches no row in SQL.
QString TDispositivoDao::UltimoEventoPorImeiMac(const TDispositivo& d) {
    return UltimoEventoOnde("CLIENTE." + ListaCampos[PosImei] + " = ? and CLIENTE." + ListaCampos[PosMac] + " = ?",
                            {texto(d.IMEI()), texto(d.MacAddress())});
}

QString TDispositivoDao::UltimoEventoPorNumeroDeSerie(const TDispositivo& d) {
    return UltimoEventoOnde("CLIENTE." + ListaCampos[PosNumeroDeSerie] + " = ?", {texto(d.NumeroDeSerie())});
}

QString TDispositivoDao::UltimoEventoPorChave(const TDispositivo& d) {
    return UltimoEventoOnde("CLIENTE." + condicaoChave(), {texto(d.ID_Produto())});
}

TDispositivoLocalizado TDispositivoDao::LocalizaOuCria(const QString& chave, const TDispositivo& novo) {
    const QString chaveDerivada = novo.ID_Produto();
    if (auto achado = lerPorId(chave)) return {*achado, false};
    // The keys can differ: a ZENTRA20/ORVEL at version 5 derives IMEI plus MAC even when chave is
    // its serial number. When they are equal, the second read is skipped.
    if (chaveDerivada != chave)
        if (auto achado = lerPorId(chaveDerivada)) return {*achado, false};
    try {
        criar(novo);
        // The device comes back as the caller gave it, without being read from the new row.
        return {novo, true};
    } catch (const EErroBancoDados&) {
        // Another connection inserted the same key since the reads above.
        if (auto achado = lerPorId(chaveDerivada)) return {*achado, false};
        // With no row under the derived key, the insert failed for another reason, so the original
        // error goes on to the caller.
        throw;
    }
}
