#include "data/Dispositivo.h"

#include "data/mtCheck.h"

#include <algorithm>

namespace {

// Families a product type belongs to.
enum Familia : unsigned {
    FamiliaZentraOuVorsano = 1u << 0,
    FamiliaT520 = 1u << 1,
    FamiliaSoftware = 1u << 2,
    FamiliaZentrasV3 = 1u << 3,  // a V3 panel when its version number is 30 or more
};

// What a device's key in CLIENTE.ID_PRODUTO is made of, before the serial
// number rule below.
enum class TChave {
    Imei6Digitos,  // the last six characters of a 15-character IMEI
    ImeiMac,       // the whole IMEI followed by the MAC address
    Palavra,       // the type keyword itself
};

constexpr int Nunca = -1;   // the rule never applies
constexpr int Sempre = 0;   // the rule applies whatever the version

struct TDadosTipo {
    TTipoProduto tipo;
    const char* palavra;
    unsigned familias;
    TChave chave;
    // From this major version on the key is the serial number.
    int chaveSerieDesdeVersao;
    // From this major version on the panel speaks the new frame protocol.
    int protocoloNovoDesdeVersao;
};

using enum TTipoProduto;

// Every product type, with its keyword and the rules that depend on it.
const TDadosTipo Tipos[] = {
    {Zentra20, "ZENTRA20", FamiliaZentraOuVorsano, TChave::ImeiMac, Nunca, Nunca},
    {Zentra20Orvel, "ZENTRA20/ORVEL", FamiliaZentraOuVorsano | FamiliaZentrasV3, TChave::ImeiMac, 6, Nunca},
    {Zentra8Orvel, "ZENTRA8ORVEL", FamiliaZentraOuVorsano | FamiliaZentrasV3, TChave::ImeiMac, 6, Nunca},
    {Zentra20Ethernet, "ZENTRA20ETHERNET", FamiliaZentraOuVorsano | FamiliaZentrasV3, TChave::ImeiMac, 6, Nunca},
    {Zentra32Zolt, "ZENTRA32ZOLT", FamiliaZentraOuVorsano, TChave::ImeiMac, 5, 5},
    {ZentraGrelm32, "ZENTRAGRELM32", 0, TChave::Imei6Digitos, Sempre, Sempre},
    {Zentra20Morv, "ZENTRA20MORV", 0, TChave::Imei6Digitos, Sempre, Sempre},
    {Zentra100Morv, "ZENTRA100MORV", 0, TChave::Imei6Digitos, Sempre, Sempre},
    {ZentraVorta, "ZENTRAVORTA", FamiliaZentraOuVorsano, TChave::ImeiMac, Nunca, Nunca},
    {Vorsano400, "VORSANO400", FamiliaZentraOuVorsano, TChave::ImeiMac, Nunca, Nunca},
    {Vorsano200, "VORSANO200", FamiliaZentraOuVorsano, TChave::ImeiMac, Nunca, Nunca},
    {T520, "T520", FamiliaT520, TChave::Imei6Digitos, Nunca, Nunca},
    {T520Orvel, "T520ORVEL", FamiliaT520, TChave::Imei6Digitos, Nunca, Nunca},
    {T520Novo, "T520NOVO", FamiliaT520, TChave::Imei6Digitos, Nunca, Nunca},
    {T520Ethernet, "T520ETHERNET", FamiliaZentraOuVorsano, TChave::ImeiMac, Nunca, Nunca},
    {T520Kesli, "T-520+", 0, TChave::Imei6Digitos, Sempre, Nunca},
    {Dorvex, "DORVEX", FamiliaT520, TChave::Imei6Digitos, Nunca, Nunca},
    {Selvura, "SELVURA", FamiliaT520, TChave::Imei6Digitos, Nunca, Nunca},
    {Outro, "OUTRO", FamiliaT520, TChave::Imei6Digitos, Nunca, Nunca},
    {Veltracom20, "VELTRACOM20", FamiliaSoftware, TChave::Palavra, Nunca, Nunca},
    {VeltracomNesko, "VELTRACOMNESKO", FamiliaSoftware, TChave::Palavra, Nunca, Nunca},
    {ProgramadorZentra20, "PROGRAMADORZENTRA20", FamiliaSoftware, TChave::Imei6Digitos, Nunca, Nunca},
    {ProgramadorT520, "PROGRAMADORT520", FamiliaSoftware, TChave::Imei6Digitos, Nunca, Nunca},
    {ProgramadorZentra100, "PROGRAMADORZENTRA100", 0, TChave::Imei6Digitos, Nunca, Nunca},
    {AplicativoSmartphone, "APLICATIVOSMARTPHONE", 0, TChave::Imei6Digitos, Nunca, Nunca},
};

// Any type outside the table: a text the device reported as its model.
const TDadosTipo DadosDesconhecido = {Desconhecido, "", 0, TChave::Imei6Digitos, Nunca, Nunca};

const TDadosTipo& DadosDoTipo(TTipoProduto tipo) {
    for (const TDadosTipo& dados : Tipos)
        if (dados.tipo == tipo)
            return dados;
    return DadosDesconhecido;
}

TTipoProduto TipoDaPalavra(const QString& palavra) {
    for (const TDadosTipo& dados : Tipos)
        if (palavra == QLatin1String(dados.palavra))
            return dados.tipo;
    return Desconhecido;
}

// The identifier an old-protocol panel on the Ethernet link reports.
const QString IdentificadorEthernet = QStringLiteral("FFFFFFFFFFFFFFF");

// The software clients that announce themselves by their own type keyword;
// any other announcement is a programmer's greeting.
constexpr TTipoProduto SoftwaresPorNome[] = {Veltracom20, VeltracomNesko, ProgramadorZentra100, AplicativoSmartphone};

TTipoProduto TipoDoSoftware(const QString& IDProduto) {
    const TTipoProduto tipo = TipoDaPalavra(IDProduto);
    if (std::ranges::find(SoftwaresPorNome, tipo) != std::end(SoftwaresPorNome))
        return tipo;
    return IDProduto == QLatin1String("RAPIX") ? ProgramadorZentra20 : ProgramadorT520;
}

// The decimal digit at a position of a version text. A version that is too
// short or has no digit where the rules read one has no version number: such a
// device is not taken for a newer model.
std::optional<int> Digito(const QString& texto, int posicao) {
    if (posicao >= texto.size())
        return std::nullopt;
    const char16_t c = texto.at(posicao).unicode();
    if (c < u'0' || c > u'9')
        return std::nullopt;
    return c - u'0';
}

// Whether the major version (the first character of the version) is at least
// desdeVersao; for the markers Nunca and Sempre no version is read.
bool VersaoAtinge(const QString& versao, int desdeVersao) {
    if (desdeVersao == Nunca || desdeVersao == Sempre)
        return desdeVersao == Sempre;
    const std::optional<int> maior = Digito(versao, 0);
    return maior && *maior >= desdeVersao;
}

// The first and third characters of the version as a two-digit number ("3.1" is 31).
std::optional<int> NumeroVersao(const QString& versao) {
    const std::optional<int> dezena = Digito(versao, 0);
    const std::optional<int> unidade = Digito(versao, 2);
    if (!dezena || !unidade)
        return std::nullopt;
    return *dezena * 10 + *unidade;
}

void ChecaParticao(int particao, const char* metodo) {
    TmtCheck::IsBetweenOrEqualTo(particao, 1, TDispositivo::NumeroDeParticoes, "Particao", "PrimeiraParticao",
                                 "UltimaParticao", metodo);
}

}  // namespace

QString TDispositivo::Palavra(TTipoProduto tipo) {
    return QLatin1String(DadosDoTipo(tipo).palavra);
}

TDispositivo::TDispositivo(bool Liberated) {
    m_via.define(GPRS);
    m_situacao.define(Liberated ? LIBERADO : PENDENTE);
}

TDispositivo TDispositivo::ProtocoloAntigo(const QString& IMEICompleto, const QString& mac, const QString& Versao_Disp,
                                           const QString& ContaPartA, const QString& ContaPartB,
                                           const QString& Modelo, bool Liberated) {
    TDispositivo d(Liberated);
    if (IMEICompleto == IdentificadorEthernet)
        d.setVia(ETHERNET);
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
    d.setTimeOut_KeepAlive_Ethernet(5);
    d.setTimeOut_Desconectar(6);
    d.setStatus(ON_LINE);
    d.setVia(ETHERNET);
    d.setTipoProduto(Palavra(TipoDoSoftware(IDProduto)));
    return d;
}

void TDispositivo::setIMEI(const QString& valor) {
    if (valor.size() >= m_imei.valor().size())
        m_imei.define(valor);
}

QString TDispositivo::IMEI_6_Digitos() const {
    const QString& imei = m_imei.valor();
    return imei.size() == 15 ? imei.right(6) : imei;
}

QString TDispositivo::ID_Produto() const {
    const TDadosTipo& dados = DadosDoTipo(m_tipo);
    if (dados.chave == TChave::Palavra)
        return TipoProduto();
    if (VersaoAtinge(Versao(), dados.chaveSerieDesdeVersao))
        return NumeroDeSerie();
    if (dados.chave == TChave::ImeiMac)
        return IMEI() + MacAddress();
    return IMEI_6_Digitos();
}

QString TDispositivo::ContaParticao(int particao) const {
    ChecaParticao(particao, "TDispositivo.ContaParticao");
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
    m_tipo = TipoDaPalavra(m_tipoProduto.valor());
}

QString TDispositivo::Via() const {
    return IsT520Family() ? GPRS : m_via.valor();
}

void TDispositivo::setVia(const QString& valor) {
    m_via.define(IsT520Family() ? GPRS : valor);
}

int TDispositivo::TimeOut_KeepAlive() const {
    return m_via.valor() == ETHERNET ? m_timeOutKeepAliveEthernet : m_timeOutKeepAliveGprs;
}

bool TDispositivo::TemFamilia(unsigned familia) const {
    return (DadosDoTipo(m_tipo).familias & familia) != 0;
}

bool TDispositivo::IsZentraOrVorsanoFamily() const {
    return TemFamilia(FamiliaZentraOuVorsano);
}

bool TDispositivo::IsT520Family() const {
    return TemFamilia(FamiliaT520);
}

bool TDispositivo::IsSoftware() const {
    return TemFamilia(FamiliaSoftware);
}

bool TDispositivo::IsZentrasV3() const {
    return TemFamilia(FamiliaZentrasV3) && NumeroVersao(Versao()).value_or(0) >= 30;
}

bool TDispositivo::IsProtocoloNovo() const {
    return VersaoAtinge(Versao(), DadosDoTipo(m_tipo).protocoloNovoDesdeVersao);
}

// Elapsed time since the reference instant, in whole seconds, against a limit
// in minutes: durations throughout, so limits of an hour or more and silences
// of more than a day count in full.
bool TDispositivo::PassaramMinutos(qint64 minutos) const {
    const qint64 referencia = m_recebeuEventoDesconexao ? m_horaPedidoDesconexao : m_horaUltimoEventoRecebido;
    const qint64 segundos = (m_relogio->elapsedMs() - referencia) / 1000;
    return segundos >= minutos * 60;
}

bool TDispositivo::HasFaultKeepAlive() {
    const bool falha = !m_esperandoRestauracao && IsLiberated() && PassaramMinutos(TimeOut_KeepAlive());
    if (!m_esperandoRestauracao) {
        m_gerouEventoFalhaKeepAlive = falha;
        m_esperandoRestauracao = falha;
    }
    return falha;
}

bool TDispositivo::HasDisconnection() {
    m_liberadoDesconexao = PassaramMinutos(qint64(TimeOut_KeepAlive()) + m_timeOutDesconectar);
    return m_liberadoDesconexao;
}

void TDispositivo::CheckTimes() {
    if (HasFaultKeepAlive() && m_observador != nullptr)
        m_observador->HasFaultKeepAlive(*this);
    if (HasDisconnection() && m_observador != nullptr)
        m_observador->HasDisconnection(*this);
}
