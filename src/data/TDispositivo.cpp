/*
 * Creates devices of each kind, derives their database key and measures their silence. The type
 * keyword drives much of the rest: it selects the catalogue model, which decides the key and
 * whether the link is forced to GPRS. Supervision compares a monotonic clock with the last event
 * or the disconnection request, and keeps flags so that a keep-alive failure is not reported again
 * while its restoration is awaited.
 */
#include "data/TDispositivo.h"

#include <algorithm>

#include "data/TmtCheck.h"

namespace dados {

namespace {

using enum protocolo::TTipoProduto;

// The identifier an old-protocol panel on the Ethernet link reports.
const QString IdentificadorEthernet = QStringLiteral("FFFFFFFFFFFFFFF");

// The software clients that announce themselves by their own type keyword;
// any other announcement is a programmer's greeting.
constexpr protocolo::TTipoProduto SoftwaresPorNome[] = {Veltracom20, VeltracomNesko, ProgramadorZentra100,
                                                        AplicativoSmartphone};

// "RAPIX" gives ProgramadorZentra20. Any other text outside the list gives ProgramadorT520, even
// when it is the keyword of a panel.
protocolo::TTipoProduto TipoDoSoftware(const QString& IDProduto) {
    const protocolo::TTipoProduto tipo = protocolo::TipoDaPalavra(IDProduto);
    if (std::ranges::find(SoftwaresPorNome, tipo) != std::end(SoftwaresPorNome)) return tipo;
    return IDProduto == QLatin1String("RAPIX") ? ProgramadorZentra20 : ProgramadorT520;
}

void ChecaParticao(int particao, const char* metodo) {
    TmtCheck::IsBetweenOrEqualTo(particao, 1, TDispositivo::NumeroDeParticoes, "Particao", "PrimeiraParticao",
                                 "UltimaParticao", metodo);
}

}  // namespace

// The type is still Desconhecido here; each factory sets it afterwards.
TDispositivo::TDispositivo(bool Liberated) {
    m_via.define(GPRS);
    m_situacao.define(Liberated ? LIBERADO : PENDENTE);
}

TDispositivo TDispositivo::ProtocoloAntigo(const QString& IMEICompleto, const QString& mac, const QString& Versao_Disp,
                                           const QString& ContaPartA, const QString& ContaPartB, const QString& Modelo,
                                           bool Liberated) {
    TDispositivo d(Liberated);
    // Runs before setTipoProduto, so setVia judges the family by the initial type and not by
    // Modelo.
    if (IMEICompleto == IdentificadorEthernet) d.setVia(ETHERNET);
    d.setIMEI(IMEICompleto);
    d.setMacAddress(mac);
    d.setConta(ContaPartA);
    d.setContaParticao(2, ContaPartB);
    d.setVersao(Versao_Disp);
    d.setTipoProduto(Modelo);
    return d;
}

TDispositivo TDispositivo::ProtocoloNovo(const QString& numeroDeSerie, const QString& imei, const QString& mac,
                                         const QString& Versao_Disp, const QString& Modelo, bool Liberated) {
    TDispositivo d(Liberated);
    d.setIMEI(imei);
    d.setMacAddress(mac);
    d.setVersao(Versao_Disp);
    d.setTipoProduto(Modelo);
    d.setNumeroDeSerie(numeroDeSerie);
    return d;
}

TDispositivo TDispositivo::Modulo(const QString& IMEI_Disp, bool Liberated) {
    return Modulo(IMEI_Disp, Liberated, Palavra(Outro));
}

TDispositivo TDispositivo::Modulo(const QString& IMEI_Disp, bool Liberated, const QString& Tipo_Disp) {
    TDispositivo d(Liberated);
    d.setIMEI(IMEI_Disp);
    d.setTipoProduto(Tipo_Disp);
    return d;
}

TDispositivo TDispositivo::Software(const QString& IDProduto) {
    TDispositivo d(true);
    d.setIMEI(IDProduto);
    // With the Ethernet link set below, a silent client fails keep-alive after 5 minutes and
    // reaches the disconnection limit after 5 + 6 = 11.
    d.setTimeOut_KeepAlive_Ethernet(5);
    d.setTimeOut_Desconectar(6);
    d.setStatus(ON_LINE);
    d.setVia(ETHERNET);
    // The type comes from the whole announcement, while the copy kept as IMEI is cut to 15
    // characters.
    d.setTipoProduto(Palavra(TipoDoSoftware(IDProduto)));
    return d;
}

void TDispositivo::setIMEI(const QString& valor) {
    // Keeps a full 15-character IMEI from being replaced by its 6-digit form. A value of equal
    // length does replace it, and an empty one cannot clear a stored IMEI.
    if (valor.size() >= m_imei.valor().size()) m_imei.define(valor);
}

QString TDispositivo::IMEI_6_Digitos() const {
    const QString& imei = m_imei.valor();
    // For example, "123456789012345" gives "012345", while an identifier of any other length is
    // returned whole.
    return imei.size() == 15 ? imei.right(6) : imei;
}

QString TDispositivo::ID_Produto() const {
    // The order of the tests matters: a keyword model ignores every identifier, and the serial
    // number, where the version calls for it, wins over IMEI plus MAC. A change of type or version
    // can therefore change the key of the same device.
    const protocolo::TModelo& modelo = Modelo();
    if (modelo.chave == protocolo::TChave::Palavra) return TipoProduto();
    if (modelo.ChaveDeSerie(Versao())) return NumeroDeSerie();
    if (modelo.chave == protocolo::TChave::ImeiMac) return IMEI() + MacAddress();
    return IMEI_6_Digitos();
}

QString TDispositivo::ContaParticao(int particao) const {
    ChecaParticao(particao, "TDispositivo.ContaParticao");
    // Partitions count from 1 and the array from 0, so partition 16 is element 15; the check above
    // must come first to keep the index in range.
    return m_contas[particao - 1].valor();
}

void TDispositivo::setContaParticao(int particao, const QString& valor) {
    ChecaParticao(particao, "TDispositivo.setContaParticao");
    m_contas[particao - 1].define(valor);
}

QString TDispositivo::Part(int particao) const {
    ChecaParticao(particao, "TDispositivo.Part");
    return m_partes[particao - 1];
}

void TDispositivo::setPart(int particao, const QString& valor) {
    ChecaParticao(particao, "TDispositivo.setPart");
    m_partes[particao - 1] = valor;
}

QString TDispositivo::Sirene(int particao) const {
    ChecaParticao(particao, "TDispositivo.Sirene");
    return m_sirenes[particao - 1];
}

void TDispositivo::setSirene(int particao, const QString& valor) {
    ChecaParticao(particao, "TDispositivo.setSirene");
    m_sirenes[particao - 1] = valor;
}

void TDispositivo::setTipoProduto(const QString& valor) {
    m_tipoProduto.define(valor);
    // Looked up from the stored text, after any cut to 20 characters, so that m_tipo agrees with
    // what TipoProduto() returns.
    m_tipo = protocolo::TipoDaPalavra(m_tipoProduto.valor());
}

QString TDispositivo::Via() const { return IsT520Family() ? GPRS : m_via.valor(); }

void TDispositivo::setVia(const QString& valor) { m_via.define(IsT520Family() ? GPRS : valor); }

int TDispositivo::TimeOut_KeepAlive() const {
    // Reads the stored text and not Via(); the two can differ when the link was stored before the
    // type became one of the T520 family.
    return m_via.valor() == ETHERNET ? m_timeOutKeepAliveEthernet : m_timeOutKeepAliveGprs;
}

// Elapsed time since the reference instant, in whole seconds, against a limit
// in minutes: durations throughout, so limits of an hour or more and silences
// of more than a day count in full.
bool TDispositivo::PassaramMinutos(qint64 minutos) const {
    // Once a disconnection is reported, later events do not restart the count while the flag stays
    // set.
    const qint64 referencia = m_recebeuEventoDesconexao ? m_horaPedidoDesconexao : m_horaUltimoEventoRecebido;
    // The division drops the fraction: 59,999 ms count as 59 seconds and miss a one-minute limit,
    // which 60,000 ms reach.
    const qint64 segundos = (m_relogio->elapsedMs() - referencia) / 1000;
    return segundos >= minutos * 60;
}

bool TDispositivo::HasFaultKeepAlive() {
    const bool falha = !m_esperandoRestauracao && IsLiberated() && PassaramMinutos(TimeOut_KeepAlive());
    // While a restoration is awaited the answer is false and both flags keep their values. No new
    // failure can be found until setEsperandoRestauracao(false) is called.
    if (!m_esperandoRestauracao) {
        m_gerouEventoFalhaKeepAlive = falha;
        m_esperandoRestauracao = falha;
    }
    return falha;
}

bool TDispositivo::HasDisconnection() {
    // Widened before the addition so that two large int limits cannot overflow. The answer is
    // worked out anew at each call, so it stays true for as long as the silence lasts.
    m_liberadoDesconexao = PassaramMinutos(qint64(TimeOut_KeepAlive()) + m_timeOutDesconectar);
    return m_liberadoDesconexao;
}

void TDispositivo::CheckTimes() {
    // The test stands before the null check so that its flags are updated even when no listener is
    // set.
    if (HasFaultKeepAlive() && m_observador != nullptr) m_observador->HasFaultKeepAlive(*this);
    if (HasDisconnection() && m_observador != nullptr) m_observador->HasDisconnection(*this);
}

}  // namespace dados
