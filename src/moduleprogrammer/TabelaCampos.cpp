/*
 * Holds the constant tables of the programming form: its fields, its panels and the fields that
 * must be filled in. Four small builders fill the entries of one kind each, so that a table row
 * gives just what differs. Callers read the tables through spans and references into static data,
 * or look a field up with campo() by its own name or its twin's. Texts are kept as UTF-8 and
 * become QString through qtexto.
 */
#include "moduleprogrammer/TabelaCampos.h"

#include <array>

namespace t520 {

namespace {

using enum Tipo;
using enum Painel;
using G = Grupo;
using F = Filtro;
using L = Limite;

constexpr std::string_view kRetencaoCom = "Relé permanece acionado até que receba um comando para ser desacionado. ";
constexpr std::string_view kRetencaoSem = "Relé permanece acionado durante o tempo de retenção programado para ele.";

// A text field on any panel. Without a filter and a hint it takes F::Livre and no hint. The
// designated initialisers here and below must keep the order in which TCampo declares its members.
constexpr TCampo edt(std::string_view nome, std::string_view gemeo, Painel p, std::string_view legenda, int tamanho,
                     F filtro = F::Livre, std::string_view dica = {}) {
    return {.nome = nome,
            .gemeo = gemeo,
            .tipo = Texto,
            .painel = p,
            .grupo = G::Nenhum,
            .legenda = legenda,
            .dica = dica,
            .tamanho = tamanho,
            .filtro = filtro,
            .subconjunto = true};
}

// A minutes or seconds field of the options.
constexpr TCampo tempo(std::string_view nome, std::string_view gemeo, std::string_view legenda, L limite,
                       std::string_view unidade, bool subconjunto = true) {
    // Three characters are enough for the highest value, 255, and the filter is set to digits for
    // all these fields.
    return {.nome = nome,
            .gemeo = gemeo,
            .tipo = Texto,
            .painel = Opcoes,
            .grupo = G::Nenhum,
            .legenda = legenda,
            .tamanho = 3,
            .filtro = F::Digitos,
            .limite = limite,
            .unidade = unidade,
            .subconjunto = subconjunto};
}

// The two flags come as inicial, then subconjunto, so "true, false" in a row means chosen at the
// start and subconjunto false. They are easily swapped, as the compiler accepts either order.
constexpr TCampo opt(std::string_view nome, std::string_view gemeo, Painel p, Grupo g, std::string_view legenda,
                     std::string_view marcador, bool inicial = false, bool subconjunto = true,
                     std::string_view dica = {}) {
    return {.nome = nome,
            .gemeo = gemeo,
            .tipo = Opcao,
            .painel = p,
            .grupo = g,
            .legenda = legenda,
            .dica = dica,
            .marcador = marcador,
            .subconjunto = subconjunto,
            .inicial = inicial};
}

// A selection list has no twin, so campo() finds it by its own name alone. The members not named
// here keep their defaults.
constexpr TCampo lista(std::string_view nome, Painel p, std::string_view legenda) {
    return {.nome = nome, .gemeo = {}, .tipo = Lista, .painel = p, .grupo = G::Nenhum, .legenda = legenda};
}

// Twins end in _Mod or _mod, and EdtTempPGM2 goes with edtTempPGM2_mod, so names must be compared
// without regard to case. A twin without its last four characters has to give its field's name, as
// nomeDoGemeo relies on that. In each option group exactly one entry is inicial. The frequency and
// retention options and the two retention times have subconjunto false. edtFaltaLT is the one time
// field with the limit De0a255; the others take De1a255.
constexpr auto kCampos = std::to_array<TCampo>({
    edt("edtConta", "edtConta_Mod", IPConta, "Conta:", 4, F::Conta, "Conta do módulo"),
    edt("edtIP1", "edtIP1_Mod", IPConta, "Endereço IP 1:", 32, F::Livre, "Endereço IP do software Veltra Com"),
    edt("edtPorta1", "edtPorta1_Mod", IPConta, "Porta:", 4, F::Digitos, "Porta utilizada pelo software Veltra Com"),
    edt("edtIP2", "edtIP2_Mod", IPConta, "Endereço IP 2: (backup)", 32),
    edt("edtPorta2", "edtPorta2_Mod", IPConta, "Porta:", 4, F::Digitos),
    {.nome = "chkModoDuplo",
     .gemeo = "chkModoDuplo_Mod",
     .tipo = Marcacao,
     .painel = IPConta,
     .grupo = G::Nenhum,
     .legenda = "Modo Duplo",
     .marcador = "Img_modoDuplo"},

    lista("cmbPais1", SimCard1, "País:"),
    lista("cmbOperadora1", SimCard1, "Operadora:"),
    edt("edtAPN1", "edtAPN1_Mod", SimCard1, "APN:", 31),
    edt("edtLogin1", "edtLogin1_Mod", SimCard1, "Login:", 15),
    edt("edtSenha1", "edtSenha1_Mod", SimCard1, "Senha:", 15),
    edt("edtPIN1", "edtPIN1_Mod", SimCard1, "PIN:", 4, F::Digitos),
    opt("optFreq900_1800_1", "optFreq900_1800_1_mod", SimCard1, G::Freq1, "900 Mhz / 1800 Mhz", {}, true, false),
    opt("optFreq850_1900_1", "optFreq850_1900_1_mod", SimCard1, G::Freq1, "850 Mhz / 1900 Mhz", {}, false, false),

    lista("cmbPais2", SimCard2, "País:"),
    lista("cmbOperadora2", SimCard2, "Operadora:"),
    edt("edtAPN2", "edtAPN2_Mod", SimCard2, "APN:", 31),
    edt("edtLogin2", "edtLogin2_Mod", SimCard2, "Login:", 15),
    edt("edtSenha2", "edtSenha2_Mod", SimCard2, "Senha:", 15),
    edt("edtPIN2", "edtPIN2_Mod", SimCard2, "PIN:", 4, F::Digitos),
    opt("optFreq900_1800_2", "optFreq900_1800_2_mod", SimCard2, G::Freq2, "900 Mhz / 1800 Mhz", {}, true, false),
    opt("optFreq850_1900_2", "optFreq850_1900_2_mod", SimCard2, G::Freq2, "850 Mhz / 1900 Mhz", {}, false, false),

    opt("optPGM1_LT", "optPGM1_LT_Mod", PGMs, G::PGM1, "junto com a linha telefônica", "ImgOptPGM1_LT"),
    opt("optPGM1_SW", "optPGM1_SW_Mod", PGMs, G::PGM1, "por comando via software", "ImgOptPGM1_SW", true),
    opt("optPGM1_TT", "optPGM1_TT_Mod", PGMs, G::PGM1, "para supervisão do painel", "ImgOptPGM1_TT"),
    opt("optPGM1comRet", "optPGM1comRet_Mod", PGMs, G::PGM1Ret, "com retenção", "ImgOptPGM1comRet", true, false,
        kRetencaoCom),
    opt("optPGM1semRet", "optPGM1semRet_mod", PGMs, G::PGM1Ret, "sem retenção", "ImgOptPGM1semRet", false, false,
        kRetencaoSem),
    opt("optPGM2_Online", "optPGM2_Online_Mod", PGMs, G::PGM2, "modo online", "ImgPGM2_Onlline"),
    opt("optPGM2_SW", "optPGM2_SW_Mod", PGMs, G::PGM2, "por comando via software", "ImgPGM2_SW", true),
    opt("optPGM2comRet", "optPGM2comRet_mod", PGMs, G::PGM2Ret, "com retenção", "ImgPGM2comRet", true, false),
    opt("optPGM2semRet", "optPGM2semRet_mod", PGMs, G::PGM2Ret, "sem retenção", "ImgPGM2semRet", false, false),

    opt("optEnviarContaModulo", "optEnviarContaModulo_Mod", Opcoes, G::Conta, "Enviar a conta do módulo T-520",
        "ImgEnviarContaModulo", true),
    opt("optEnviarContaPainel", "optEnviarContaPainel_Mod", Opcoes, G::Conta, "Enviar a conta do painel de alarme",
        "ImgEnviarContaPainel"),
    opt("optNaoArmazenarBuffer", "optNaoArmazenarBuffer_Mod", Opcoes, G::Buffer, "Não armazenar",
        "ImgNaoArmezenarBuffer", true),
    opt("optArmazenarBuffer", "optArmazenarBuffer_Mod", Opcoes, G::Buffer, "Armazenar evento (somente um)",
        "ImgArmazenarBuffer"),
    tempo("edtDownload", "edtDownload_Mod", "Tempo para download", L::De1a255, "Min."),
    tempo("edtIntervSuper", "edtIntervSuper_Mod", "Intervalo para supervisão do painel de alarme", L::De1a255, "Min."),
    {.nome = "chkTempParaReportarFaltaDeLinhaTelef",
     .gemeo = {},
     .tipo = Marcacao,
     .painel = Opcoes,
     .grupo = G::Nenhum,
     .legenda = "Tempo para reportar falta de linha telefônica"},
    tempo("edtFaltaLT", "edtFaltaLT_Mod", "Tempo para reportar falta de linha telefônica", L::De0a255, "Min."),
    tempo("edtKeepAlive", "edtKeepAlive_Mod", "Freqüência de Keep Alive:", L::De1a255, "Min."),
    edt("edtEventoLT", "edtEventoLT_Mod", Opcoes, "Evento a ser enviado por linha telefônica:", 4, F::Digitos),
    tempo("edtEnvioEvento", "edtEnvioEvento_Mod", "Duração do envio de evento por linha telefônica:", L::De1a255,
          "Min."),
    tempo("edtTempPGM1", "edtTempPGM1_mod", "Tempo de Retenção PGM1:", L::De1a255, "Seg.", false),
    tempo("EdtTempPGM2", "edtTempPGM2_mod", "Tempo de Retenção PGM2:", L::De1a255, "Seg.", false),
    edt("edtEventoEnt1", "edtEventoEnt1_Mod", Opcoes, "Evento de entrada 1:", 3, F::Digitos),
    edt("edtEventoEnt2", "edtEventoEnt2_Mod", Opcoes, "Evento de entrada 2:", 3, F::Digitos),
    edt("edtEventoFalhaLT", "edtEventoFalhaLT_Mod", Opcoes, "Evento de falha de linha telefônica:", 3, F::Digitos),
    edt("edtEventoSupAlarme", "edtEventoSupAlarme_Mod", Opcoes, "Evento de supervisão de alarme:", 3, F::Digitos),
});

// painel() uses the enum value as the index, so an entry must stand at the position of its Painel
// value; a new panel put elsewhere would shift the ones after it.
constexpr auto kPaineis = std::to_array<TPainel>({
    {IPConta, "pnlIPConta", "pnlIPConta_modulo", "Conta, IP's e portas"},
    {SimCard1, "pnlSimCard1", "pnlSimCard1_modulo", "SimCard 1"},
    {SimCard2, "pnlSimCard2", "pnlSimcard2_modulo", "SimCard 2"},
    {PGMs, "pnlPGMs", "pnlPGMs_modulo", "Configuração das saídas"},
    {Opcoes, "pnlOpcoes", "pnlOpcoes_modulo", "Opções"},
});

// The names are those of entries in kCampos and must change together with them. The second IP
// address, its port and SimCard 2 are not among them.
constexpr auto kObrigatorios = std::to_array<TCampoObrigatorio>({
    {"edtConta", " - Conta"},
    {"edtPorta1", " - Porta"},
    {"edtIP1", " - Endereço de IP1"},
    {"edtAPN1", " - APN da Operadora no SimCard1"},
});

}  // namespace

// The size is passed because a string_view need not end in a zero byte. It counts bytes, not
// letters: "País:" has five letters and six bytes.
QString qtexto(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// The span points into static data, so it stays valid for the whole run.
std::span<const TCampo> campos() { return kCampos; }

// A linear search for either name; "EDTCONTA_MOD" gives the entry of edtConta. The pointer is into
// the static table and not the caller's to delete, and it is null for an unknown name. The check
// for an empty twin matters when nome is empty: without it the search would stop at cmbPais1, the
// first entry that has no twin.
const TCampo* campo(const QString& nome) {
    for (const TCampo& c : kCampos)
        if (nome.compare(qtexto(c.nome), Qt::CaseInsensitive) == 0 ||
            (!c.gemeo.empty() && nome.compare(qtexto(c.gemeo), Qt::CaseInsensitive) == 0))
            return &c;
    return nullptr;
}

// Cuts the four characters of the ending: "edtConta_Mod" gives "edtConta". The name must have at
// least four characters. The capitals stay the twin's, so "edtTempPGM2_mod" gives "edtTempPGM2",
// which matches the table's EdtTempPGM2 only without regard to case.
QString nomeDoGemeo(const QString& gemeo) { return gemeo.chopped(4); }

std::span<const TPainel> paineis() { return kPaineis; }

const TPainel& painel(Painel p) { return kPaineis[static_cast<std::size_t>(p)]; }

std::span<const TCampoObrigatorio> camposObrigatorios() { return kObrigatorios; }

}  // namespace t520
