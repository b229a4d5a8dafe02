/*
 * Keeps the rules between fields of the 70-block client editor on top of a generic field engine.
 * Showing a page or loading an image sets the product and version gates, has the engine show its
 * fields, then runs the rules, which read values back from the engine. Their results go to a set
 * of disabled control names, and some rules also write bytes straight into MatrizPC or set
 * DigitosSenha in the shared link state. The signal aparenciaMudou tells whoever shows the
 * controls to look at those results again.
 */
#include "programmer/editors/TEditorCadCliente.h"

#include <algorithm>
#include <array>

#include "campos/Enderecos.h"
#include "campos/Numeros.h"
#include "programmer/editors/TabelaCadCliente.h"

namespace programador {

using namespace campos;

namespace {

constexpr int kPaginaCliente = 0;
constexpr int kPaginaZonas = 1;
constexpr int kPaginaUsuarios = 2;
constexpr int kPaginaComunicacao = 6;
constexpr int kPaginaOpcoes = 8;
constexpr int kZonas = 20;
constexpr int kProdutoComPasso = 4;

// Zone types whose attribute boxes are all disabled, and those that lose "Stay" and "Chime".
constexpr int kDesabilitada = 0;
constexpr int k24Horas = 20;
constexpr int kRonda = 21;
constexpr int k24HorasPanico = 22;
// Box positions inside a zone's attribute group, which also form the box names, such as
// "gboxZONA_Atrib_Z05/2".
constexpr int kBitStay = 2;
constexpr int kBitChime = 7;
constexpr int kBitsZona = 9;

const QString kGerais = QStringLiteral("gboxOpcoes_gerais");
const QString kGeraisV2 = QStringLiteral("gboxOpcoes_geraisV2");
const QString kAcessoWeb = QStringLiteral("chkHabilitaAcessoWeb");
constexpr int kBitSeisDigitos = 0;

// A SIM's fields and the bytes "Não detectar operadora automaticamente"
// fills: (block, first offset, last offset); the APN's two blocks by layout.
struct TFaixaBytes {
    // Both offsets are included, so {53, 0, 23} covers 24 bytes.
    int bloco, de, ate;
};
struct TSim {
    std::array<const char*, 3> campos;  // APN (layout 1.1 name), login, password
    const char* apn10;
    std::array<TFaixaBytes, 2> bytes;
    std::array<int, 2> apn11;
    std::array<int, 2> apn10Blocos;
    const char* pin;
};
// The SIMs share block 54: SIM 1 has offsets 0 to 11 and SIM 2 has 12 to 23. Filling one SIM's
// range must stop exactly there or it erases the other's login or password. Only SIM 1's APN
// changes its name and blocks with the layout.
const std::array kSims = {
    TSim{{"dbedtAPN1", "dbedtLogin1", "dbedtSenhaSimCard1"},
         "dbedtAPN1V10",
         {{{53, 0, 23}, {54, 0, 11}}},
         {4, 5},
         {60, 61},
         "dbedtPIN1"},
    TSim{{"dbedtAPN2", "dbedtLogin2", "dbedtSenhaSimCard2"},
         "dbedtAPN2",
         {{{54, 12, 23}, {55, 0, 23}}},
         {6, 7},
         {6, 7},
         "dbedtPIN2"},
};

constexpr std::array kEnderecosEthernet = {"ipaddCOM_ETH_IP_LOCAL", "ipaddCOM_ETH_MASCARA", "ipaddCOM_ETH_GATEWAY",
                                           "ipaddCOM_ETH_DNS"};

// Pads to two digits, 3 giving "03", because the zone rules take the last two characters of a name
// as the zone.
QString Dois(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); }

}  // namespace

const QString TEditorCadCliente::kMensagemConta = QStringLiteral("É necessário informar os 4 dígitos do código!");

TEditorCadCliente::TEditorCadCliente(enlace::TEstadoProgramacao& estado, QObject* parent)
    : QObject(parent),
      m_estado(estado),
      m_quadro(estado),
      m_motor(TabelaCadCliente(), TAreaImagem(estado.MatrizPC), TAreaImagem(estado.MatrizTela), estado.Produto) {
    m_motor.registraRegra("TipoZona", [this](TMotorCampos&, const QString& campo) {
        // The rule accepts the type combo or another field of the zone: a name ending in "07"
        // leads to "cmbAtributosZ07".
        aplicaTipoZona(campo.startsWith("cmb") ? campo : QStringLiteral("cmbAtributosZ") + campo.right(2));
    });
    m_motor.registraRegra("DigitosSenha", [this](TMotorCampos&, const QString&) { aplicaDigitosSenha(); });
    m_motor.registraRegra("AcessoWeb", [this](TMotorCampos&, const QString&) { aplicaAcessoWeb(true); });
    m_motor.registraRegra("UnidadeTempo", [this](TMotorCampos&, const QString&) { emit aparenciaMudou(); });
    connect(&m_quadro, &TEditor70::exibir, this, &TEditorCadCliente::exibe);
    m_quadro.PreparaEnvio = [this] { preparaEnvio(); };
    defineAlterarCodigos(false);
    // Four digits hold until aplicaDigitosSenha finds an options group present and reads its box.
    m_estado.DigitosSenha = 4;
}

QString TEditorCadCliente::NomeDaCaixa(const QString& grupo, int bit) { return grupo + '/' + QString::number(bit); }

// A name that was never entered counts as enabled. No signal is sent here, so callers emit
// aparenciaMudou once after a batch of changes.
void TEditorCadCliente::desabilita(const QString& nome, bool desabilitar) {
    if (desabilitar)
        m_desabilitados.insert(nome);
    else
        m_desabilitados.remove(nome);
}

// Product 4 changes layout with the version it was opened with; the other
// products' gates (version-2 options, web page) follow the panel's version.
void TEditorCadCliente::aplicaPortoes() {
    // A nonzero version given to ajustaVersao wins over the others. Without one, product 4 uses
    // VersaoParametro even if the panel has reported a version, and other products use it only
    // while VersaoPainel is 0.
    int versao = m_versao;
    if (versao == 0)
        versao = m_estado.Produto == kProdutoComPasso || m_estado.VersaoPainel == 0 ? m_estado.VersaoParametro
                                                                                    : m_estado.VersaoPainel;
    if (versao == 0xFF) versao = 0x10;
    // The last argument is the product while the version-2 options are in force and 0 otherwise.
    m_motor.aplicaPortoes(m_estado.Produto, versao, m_opcoesV2 ? m_estado.Produto : 0);
}

void TEditorCadCliente::ajustaVersao(quint8 versao) {
    m_versao = versao;
    aplicaPortoes();
}

void TEditorCadCliente::defineOpcoesV2(bool emVigor) {
    m_opcoesV2 = emVigor;
    aplicaPortoes();
}

// The gates and values must be in place before the rules run, since these ask the engine which
// fields are present and what they hold.
void TEditorCadCliente::exibe(int pagina) {
    aplicaPortoes();
    const bool todas = pagina == TQuadroEditor::kTodasPaginas;
    const auto na = [&](int p) { return todas || pagina == p; };
    m_motor.exibe(todas ? kTodasPaginas : pagina, EMotivo::Leitura);
    if (na(kPaginaZonas))
        for (int n = 1; n <= kZonas; ++n) aplicaTipoZona(QStringLiteral("cmbAtributosZ") + Dois(n));
    if (na(kPaginaCliente) || na(kPaginaUsuarios)) aplicaDigitosSenha();
    if (na(kPaginaComunicacao)) ajustaOperadoras();
    // Passing false keeps the mere showing of the page from writing the web name and password
    // again.
    if (na(kPaginaOpcoes) && m_motor.presente(kAcessoWeb)) aplicaAcessoWeb(false);
    emit aparenciaMudou();
}

// Unlike exibe, this covers all pages with the caller's motive and does not call aplicaAcessoWeb
// itself.
void TEditorCadCliente::carrega(EMotivo motivo) {
    aplicaPortoes();
    m_motor.exibe(kTodasPaginas, motivo);
    for (int n = 1; n <= kZonas; ++n) aplicaTipoZona(QStringLiteral("cmbAtributosZ") + Dois(n));
    aplicaDigitosSenha();
    ajustaOperadoras();
    emit aparenciaMudou();
}

void TEditorCadCliente::aplicaTipoZona(const QString& combo) {
    if (!m_motor.presente(combo)) return;
    const QVariant tipo = m_motor.valor(combo);
    if (!tipo.isValid()) return;  // an unknown code keeps the boxes as they are
    const QString grupo = QStringLiteral("gboxZONA_Atrib_Z") + combo.right(2);
    const int t = tipo.toInt();
    const bool todas = t == kDesabilitada || t == kRonda;
    const bool stayChime = t == k24Horas || t == k24HorasPanico;
    // All nine boxes are set on each run, enabled ones too, so going from type 21 to 22 frees
    // every box but 2 and 7.
    for (int bit = 0; bit < kBitsZona; ++bit)
        desabilita(NomeDaCaixa(grupo, bit), todas || (stayChime && (bit == kBitStay || bit == kBitChime)));
    emit aparenciaMudou();
}

// "Senhas de 6 dígitos" sets the digits the link expects of the passwords.
void TEditorCadCliente::aplicaDigitosSenha() {
    // The version-2 group takes precedence when present. With neither group present the digits
    // stay as they were.
    const QString grupo = m_motor.presente(kGeraisV2) ? kGeraisV2 : kGerais;
    if (!m_motor.presente(grupo)) return;
    m_estado.DigitosSenha = (m_motor.valor(grupo).toInt() & (1 << kBitSeisDigitos)) ? 6 : 4;
    emit aparenciaMudou();
}

QString TEditorCadCliente::textoDigitos() const {
    return m_estado.DigitosSenha == 6 ? QStringLiteral("6 dígitos") : QStringLiteral("4 dígitos");
}

// Writes the image without going through the engine, so a caller must also update the fields
// shown. The end offset is included, hence the + 1.
void TEditorCadCliente::preenche(int bloco, int de, int ate) {
    std::fill(m_estado.MatrizPC.begin() + Posicao(bloco, de), m_estado.MatrizPC.begin() + Posicao(bloco, ate) + 1,
              0xFF);
}

void TEditorCadCliente::defineNaoDetectarOperadora(int sim, bool marcado) {
    // SIMs count from 1 and kSims from 0; another number would index outside the array.
    if (sim < 1 || sim > 2) return;
    const TSim& s = kSims[sim - 1];
    const bool v11 = m_estado.UsaLayoutV11();
    const char* apn = v11 ? s.campos[0] : s.apn10;
    if (marcado) {
        m_naoDetectar.insert(sim);
    } else {
        m_naoDetectar.remove(sim);
        // Unticking clears the login and password ranges and then both APN blocks of the layout in
        // use, for SIM 1 blocks 4 and 5 in layout 1.1 or 60 and 61 otherwise. The three fields are
        // then shown empty to match the bytes.
        for (const TFaixaBytes& f : s.bytes) preenche(f.bloco, f.de, f.ate);
        for (int bloco : v11 ? s.apn11 : s.apn10Blocos) preenche(bloco, 0, kOffsetsPorBloco - 1);
        m_motor.mostraValor(apn, QString());
        m_motor.mostraValor(s.campos[1], QString());
        m_motor.mostraValor(s.campos[2], QString());
    }
    desabilita(apn, !marcado);
    desabilita(s.campos[1], !marcado);
    desabilita(s.campos[2], !marcado);
    emit aparenciaMudou();
}

// Derives the boxes from the stored content and changes no bytes. A box ticked by hand whose APN
// is still empty is therefore unticked the next time the communication page is shown.
void TEditorCadCliente::ajustaOperadoras() {
    for (int sim = 1; sim <= 2; ++sim) {
        const TSim& s = kSims[sim - 1];
        const char* apn = m_estado.UsaLayoutV11() ? s.campos[0] : s.apn10;
        const bool preenchido = !m_motor.valor(apn).toString().isEmpty();
        if (preenchido)
            m_naoDetectar.insert(sim);
        else
            m_naoDetectar.remove(sim);
        for (const char* campo : {apn, s.campos[1], s.campos[2]}) desabilita(campo, !preenchido);
        // The PIN box is judged on its own, whether or not the SIM has an APN.
        if (m_motor.valor(s.pin).toString().isEmpty())
            m_configurarPIN.remove(sim);
        else
            m_configurarPIN.insert(sim);
        desabilita(s.pin, !m_configurarPIN.contains(sim));
    }
    emit aparenciaMudou();
}

// Clearing this box leaves the PIN's value alone, so ajustaOperadoras ticks it again while a PIN
// is present.
void TEditorCadCliente::defineConfigurarPIN(int sim, bool marcado) {
    if (sim < 1 || sim > 2) return;
    if (marcado)
        m_configurarPIN.insert(sim);
    else
        m_configurarPIN.remove(sim);
    desabilita(kSims[sim - 1].pin, !marcado);
    emit aparenciaMudou();
}

// The tick is not stored apart; it lives only as the two names in the disabled set.
void TEditorCadCliente::defineAlterarCodigos(bool marcado) {
    desabilita("dbEdtCodPainel", !marcado);
    desabilita("dbEdtCodPC", !marcado);
    emit aparenciaMudou();
}

void TEditorCadCliente::atualizaAcessoWeb() {
    if (m_motor.presente(kAcessoWeb)) aplicaAcessoWeb(true);
}

// Ticked: 64/8 holds 1 and, on a change, the web name and password are
// written again; cleared: 0, and the web name and password bytes (66/6-23)
// are 0xFF.
void TEditorCadCliente::aplicaAcessoWeb(bool reescreve) {
    const bool ligado = m_motor.valor(kAcessoWeb).toInt() != 0;
    // This byte is written even when a page is only being shown, because reescreve guards just the
    // name and password.
    m_estado.MatrizPC[Posicao(64, 8)] = ligado ? 1 : 0;
    if (ligado && reescreve) {
        for (const char* campo : {"edtNomeWeb", "edtSenhaWeb"}) m_motor.altera(campo, m_motor.valor(campo));
    } else if (!ligado) {
        preenche(66, 6, 23);
    }
    for (const char* campo :
         {"cbbProvedor", "edtDominio", "edtSenhaServidor", "edtNomeWeb", "edtSenhaWeb", "edtLoginServidor"})
        desabilita(campo, !ligado);
    emit aparenciaMudou();
}

void TEditorCadCliente::preparaEnvio() {
    // Only a value of exactly 1 is raised; 0 and larger counts go out as they are.
    if (m_motor.valor("dbedtNumRings").toInt() == 1) m_motor.altera("dbedtNumRings", 2);
    for (const char* ip : kEnderecosEthernet) m_motor.altera(ip, m_motor.valor(ip));
}

QString TEditorCadCliente::rotuloTempo(const QString& campo) const {
    const TCampo* c = m_motor.campo(campo);
    if (!c) return {};
    // The second caption in unidades belongs to the smaller unit. A name the table does not have
    // has already returned an empty text.
    const bool menor = m_motor.valor(campo).value<TTempoDuasUnidades>().unidadeMenor;
    return QString::fromUtf8(c->unidades[menor ? 1 : 0]).toLower();
}

}  // namespace programador
