/*
 * Works out which programmer to start for a device and with what command line. ProgramadorDoBotao
 * turns a button's tag and the device's type and version into a start kind; MontaInicioProgramador
 * then finds that kind's row in the Linhas table and builds program, window class and arguments
 * from it. Most of the facts sit in two constant tables, Linhas and ModelosNovos, and nothing here
 * keeps state or runs a program. The "3.0" limit appears both in the choice of kind and in the
 * model name, and the two must agree.
 */
#include "console/InicioProgramador.h"

#include <algorithm>
#include <iterator>

#include "console/BarraComandos.h"
#include "protocolo/Catalogo.h"

namespace console {

using enum TTipoProgramador;
using protocolo::TTipoProduto;

namespace {

constexpr const char* ProgramadorT520 = "ProgramadorT520";
constexpr const char* ProgramadorZen20 = "ProgramadorZen20";
constexpr const char* ProgramadorNovoProtocolo = "Programador Linha Tervia";

// The command line of a start.
enum class TLinhaDeComando {
    Nenhuma,        // the programmer works on its own: no arguments
    Modulo,         // the device, port and name, then -TKRV + model, -VKRV + VERSAO
    Painel,         // the device, port and name, then -VKRV + VERSAO, -TKRV + model (and -MKRVT)
    NovoProtocolo,  // the new-protocol programmer's nine positional arguments
};

struct TLinha {
    TTipoProgramador tipo;
    const char* programa = nullptr;  // nullptr: this kind starts nothing
    const char* janela = "";         // empty: the program is recognised by its process
    TLinhaDeComando linha = TLinhaDeComando::Nenhuma;
    const char* modelo = "";  // Modulo: what follows -TKRV
    bool v20 = false;         // Painel: the model by ModeloZentra20; otherwise the TIPO itself
    bool monitor = false;     // Painel: monitor mode (-MKRVT)
    const char* modo = "";    // NovoProtocolo: the first argument
};

using enum TLinhaDeComando;

// One row per kind, found by tipo; the first match wins, so a second row for a kind would never be
// used. The Local rows that name a program leave linha at Nenhuma and start without arguments.
constexpr TLinha Linhas[] = {
    {.tipo = tpProgT520, .programa = ProgramadorT520, .janela = "TfrmMainProgramadorT520", .linha = Modulo},
    {.tipo = tpProgT520Nesko,
     .programa = ProgramadorT520,
     .janela = "TfrmMainProgramadorT520",
     .linha = Modulo,
     .modelo = "nesko"},
    {.tipo = tpProgZentra20, .programa = ProgramadorZen20, .janela = "TfrmCadCliente", .linha = Painel, .v20 = true},
    {.tipo = tpProgT520Local, .programa = ProgramadorT520, .janela = "TfrmMainProgramadorT520"},
    {.tipo = tpProgZentra20Local, .programa = ProgramadorZen20, .janela = "TfrmCadCliente"},
    {.tipo = tpProgZentra20Monitorar,
     .programa = ProgramadorZen20,
     .janela = "TfrmCadCliente",
     .linha = Painel,
     .v20 = true,
     .monitor = true},
    {.tipo = tpProgZentra32, .programa = ProgramadorZen20, .janela = "TfrmCadZentra32", .linha = Painel},
    {.tipo = tpProgZentra32Local, .programa = ProgramadorZen20, .janela = "TfrmCadZentra32"},
    {.tipo = tpProgZentra32Monitorar,
     .programa = ProgramadorZen20,
     .janela = "TfrmCadZentra32",
     .linha = Painel,
     .monitor = true},
    {.tipo = tpProgZentrasV3, .programa = ProgramadorZen20, .janela = "TfrmCadZentrasV3", .linha = Painel},
    {.tipo = tpProgZentrasV3Local},
    {.tipo = tpProgZentra20V3Monitorar},
    {.tipo = tpProgZentraEthernetV3,
     .programa = ProgramadorZen20,
     .janela = "TfrmCadZentraEthernetV3",
     .linha = Painel},
    {.tipo = tpProgZentra100MorvLocal, .programa = ProgramadorNovoProtocolo},
    {.tipo = tpProgZentra100Morv, .programa = ProgramadorNovoProtocolo, .linha = NovoProtocolo, .modo = "Prog"},
    {.tipo = tpProgZentra100MorvMonitorar,
     .programa = ProgramadorNovoProtocolo,
     .linha = NovoProtocolo,
     .modo = "Monitorar"},
};

// The types that the new-protocol programmer works on, each with its keyword
// on that programmer's command line.
struct TModeloNovo {
    TTipoProduto tipo;
    const char* modelo;
};

// Being listed here does two things: it gives the keyword, and it lets
// TipoDeProgramacaoNovoProtocolo offer the programming start. A keyword may differ from the type's
// name, as T520Kesli's "T520" does.
constexpr TModeloNovo ModelosNovos[] = {
    {TTipoProduto::Zentra100Morv, "Zentra100"},
    {TTipoProduto::Zentra20Morv, "Zentra20Morv"},
    {TTipoProduto::T520Kesli, "T520"},
    {TTipoProduto::Zentra32Zolt, "Zentra32Zolt"},
    {TTipoProduto::ZentraGrelm32, "ZentraGrelm32"},
    {TTipoProduto::Zentra20Orvel, "Zentra20Orvel"},
    {TTipoProduto::Zentra20Ethernet, "Zentra20Ethernet"},
    {TTipoProduto::Zentra8Orvel, "Zentra8Orvel"},
};

// Gives a pointer into the constant table, valid for the whole run, or null for a type that is not
// listed.
const TModeloNovo* ModeloNovo(const QString& tipo) {
    const TTipoProduto produto = protocolo::TipoDaPalavra(tipo);
    const auto modelo = std::find_if(std::begin(ModelosNovos), std::end(ModelosNovos),
                                     [&](const TModeloNovo& m) { return m.tipo == produto; });
    return modelo == std::end(ModelosNovos) ? nullptr : modelo;
}

// Versions are compared as text, character by character.
bool AoMenos(const QString& versao, const char* limite) { return QString::compare(versao, QLatin1String(limite)) >= 0; }

// Each switch is glued to its value in one list item: id "12", port 9000 and name "Loja 1" give
// "-IKRV12", "-PKRV9000" and "-NKRVLoja 1", so the blank needs no quoting here.
QStringList ParteBase(const TDispositivoSelecionado& dispositivo, quint16 porta) {
    return {"-IKRV" + dispositivo.IdProduto, "-PKRV" + QString::number(porta), "-NKRV" + dispositivo.Nome};
}

QStringList Parametros(const TLinha& linha, const TDispositivoSelecionado& dispositivo, quint16 porta,
                       const TPermissoesProgramador& permissoes) {
    switch (linha.linha) {
        case Nenhuma: return {};
        case Modulo:
            // + binds tighter than <<, so each text is complete before it is appended. The
            // tpProgT520 row has an empty modelo and yields a bare "-TKRV"; the tpProgT520Nesko
            // row yields "-TKRVnesko".
            return ParteBase(dispositivo, porta)
                   << "-TKRV" + QString::fromLatin1(linha.modelo) << "-VKRV" + dispositivo.Versao;
        case Painel: {
            const QString modelo = linha.v20 ? ModeloZentra20(dispositivo.Tipo, dispositivo.Versao) : dispositivo.Tipo;
            QStringList parametros = ParteBase(dispositivo, porta) << "-VKRV" + dispositivo.Versao << "-TKRV" + modelo;
            if (linha.monitor) parametros << QStringLiteral("-MKRVT");
            return parametros;
        }
        // An empty field still takes its slot as an empty item, or the ones after it would shift.
        // "Loja Centro" becomes "LojaKRVESPACOCentro"; the replacement works on a copy because the
        // device is const.
        case NovoProtocolo:
            // The programmer takes its arguments by position; the name keeps
            // its blanks as "KRVESPACO".
            return {QString::fromLatin1(linha.modo),
                    ModeloNovoProgramador(dispositivo.Tipo),
                    dispositivo.IdProduto,
                    dispositivo.Versao,
                    QString::number(porta),
                    QStringLiteral("127.0.0.1"),
                    QString(dispositivo.Nome).replace(QLatin1Char(' '), QStringLiteral("KRVESPACO")),
                    permissoes.StringPermissaoProgramador,
                    permissoes.StringPermissaoMonitorar};
    }
    return {};
}

}  // namespace

std::optional<TInicioPrograma> MontaInicioProgramador(TTipoProgramador tipo, const TDispositivoSelecionado& dispositivo,
                                                      quint16 portaProgramador,
                                                      const TPermissoesProgramador& permissoes) {
    const auto linha =
        std::find_if(std::begin(Linhas), std::end(Linhas), [&](const TLinha& l) { return l.tipo == tipo; });
    // The end test comes first because linha may not be dereferenced otherwise. A row without a
    // program ends the same way as a missing row.
    if (linha == std::end(Linhas) || linha->programa == nullptr) return std::nullopt;
    return TInicioPrograma{QString::fromLatin1(linha->programa), QString::fromLatin1(linha->janela),
                           Parametros(*linha, dispositivo, portaProgramador, permissoes)};
}

QString ModeloZentra20(const QString& tipo, const QString& versao) {
    // For a Zentra8Orvel, "2.7" gets the suffix; "1.9", "3.0" and an empty version do not. The
    // upper limit is where TipoDeProgramacaoZentra20 moves on to tpProgZentrasV3, whose row does
    // not use this model.
    const bool v20 = protocolo::TipoDaPalavra(tipo) == TTipoProduto::Zentra8Orvel && AoMenos(versao, "2.0") &&
                     !AoMenos(versao, "3.0");
    return v20 ? tipo + QStringLiteral("V20") : tipo;
}

QString ModeloNovoProgramador(const QString& tipo) {
    const TModeloNovo* modelo = ModeloNovo(tipo);
    // The fallback matters for monitoring, whose button asks for a start without checking that the
    // type is listed.
    return modelo ? QString::fromLatin1(modelo->modelo) : tipo;
}

std::optional<TTipoProgramador> TipoDeProgramacaoT520(const QString& tipo) {
    switch (protocolo::TipoDaPalavra(tipo)) {
        case TTipoProduto::T520Orvel:
        case TTipoProduto::T520Novo: return tpProgT520Nesko;
        case TTipoProduto::T520:
        case TTipoProduto::Outro: return tpProgT520;
        // This type goes to the panel programmer's start, whose row asks ModeloZentra20 for the
        // model and gets the TIPO back unchanged.
        case TTipoProduto::T520Ethernet: return tpProgZentra20;
        default: return std::nullopt;
    }
}

TTipoProgramador TipoDeProgramacaoZentra20(const QString& tipo, const QString& versao) {
    // At "2.9" both Zentra20Orvel and Zentra20Ethernet use tpProgZentra20; from "3.0" on the first
    // goes to tpProgZentrasV3 and the second to tpProgZentraEthernetV3. Zentra32Zolt ignores the
    // version.
    const bool v3 = AoMenos(versao, "3.0");
    switch (protocolo::TipoDaPalavra(tipo)) {
        case TTipoProduto::Zentra32Zolt: return tpProgZentra32;
        case TTipoProduto::Zentra20Orvel:
        case TTipoProduto::Zentra8Orvel: return v3 ? tpProgZentrasV3 : tpProgZentra20;
        case TTipoProduto::Zentra20Ethernet: return v3 ? tpProgZentraEthernetV3 : tpProgZentra20;
        default: return tpProgZentra20;
    }
}

// The version plays no part: an Ethernet or Orvel panel that is programmed through a V3 start is
// still monitored through tpProgZentra20Monitorar.
TTipoProgramador TipoDeMonitoramentoZentra20(const QString& tipo) {
    return protocolo::TipoDaPalavra(tipo) == TTipoProduto::Zentra32Zolt ? tpProgZentra32Monitorar
                                                                        : tpProgZentra20Monitorar;
}

std::optional<TTipoProgramador> TipoDeProgramacaoNovoProtocolo(const QString& tipo) {
    if (ModeloNovo(tipo) == nullptr) return std::nullopt;
    return tpProgZentra100Morv;
}

std::optional<TTipoProgramador> ProgramadorDoBotao(int tagAcao, const QString& tipo, const QString& versao) {
    switch (tagAcao) {
        case tag::ProgramacaoT520: return TipoDeProgramacaoT520(tipo);
        case tag::ProgramacaoZentra20: return TipoDeProgramacaoZentra20(tipo, versao);
        case tag::MonitoramentoZentra20: return TipoDeMonitoramentoZentra20(tipo);
        case tag::ProgramacaoNovoProtocolo: return TipoDeProgramacaoNovoProtocolo(tipo);
        // Unlike the programming case above, this gives a start for every type.
        case tag::MonitorarNovoProtocolo: return tpProgZentra100MorvMonitorar;
        default: return std::nullopt;
    }
}

}  // namespace console
