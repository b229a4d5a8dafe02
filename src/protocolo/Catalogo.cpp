/*
 * Holds the product catalogue as one constant table and answers two kinds of question from it. The
 * look-ups go from a keyword or protocol byte to a type: each gives Primeiro a test on the row's
 * fields, and the first matching row wins. The version rules go from a row and a version text to a
 * decision: Maior or Numero reads digits, and Atinge compares them with the row's threshold. A
 * row's position equals its type's value, which Modelo relies on to index the table directly.
 */
#include "protocolo/Catalogo.h"

#include <algorithm>

namespace protocolo {

namespace {

using enum TTipoProduto;
using enum TEstadoAntigo;
using enum TColunasEstado;

// Every model, in the order of TTipoProduto, the unknown one first.
// clang-format off
constexpr TModelo Tabela[] = {
    {},
    {.tipo = Zentra20, .palavra = "ZENTRA20", .familias = FamiliaZentraOuVorsano,
     .chave = TChave::ImeiMac, .versaoSemPedidoDeEstado = "1.0", .colunasEstado = PainelAB},
    {.tipo = Zentra20Orvel, .palavra = "ZENTRA20/ORVEL", .familias = FamiliaZentraOuVorsano,
     .codigosAntigos = "\xA1\x05", .quadroNovo = '!', .codigoNovo = 0xA1,
     .chave = TChave::ImeiMac, .chaveSerieDesde = 6, .v3Desde = 30, .colunasEstado = PainelAB},
    {.tipo = Zentra8Orvel, .palavra = "ZENTRA8ORVEL", .familias = FamiliaZentraOuVorsano,
     .codigosAntigos = "\xA2\x1E\x2B", .quadroNovo = '!', .codigoNovo = 0xA2,
     .chave = TChave::ImeiMac, .chaveSerieDesde = 6, .v3Desde = 30, .colunasEstado = PainelAB},
    {.tipo = Zentra20Ethernet, .palavra = "ZENTRA20ETHERNET", .familias = FamiliaZentraOuVorsano,
     .codigosAntigos = "\xA3\x06", .quadroNovo = '!', .codigoNovo = 0xA3,
     .chave = TChave::ImeiMac, .chaveSerieDesde = 6, .v3Desde = 30, .colunasEstado = PainelAB},
    {.tipo = Zentra32Zolt, .palavra = "ZENTRA32ZOLT", .familias = FamiliaZentraOuVorsano,
     .codigosAntigos = "\xA0", .quadroNovo = '!', .codigoNovo = 0xA0,
     .chave = TChave::ImeiMac, .chaveSerieDesde = 5, .protocoloNovoDesde = 5,
     .estadoAntigo = QuatroParticoes, .particoes = 4, .colunasEstado = PainelABCD},
    {.tipo = ZentraGrelm32, .palavra = "ZENTRAGRELM32", .quadroNovo = '!', .codigoNovo = 0xA6,
     .chaveSerieDesde = Sempre, .protocoloNovoDesde = Sempre, .particoes = 4},
    {.tipo = Zentra20Morv, .palavra = "ZENTRA20MORV", .quadroNovo = '!', .codigoNovo = 0xA5,
     .chaveSerieDesde = Sempre, .protocoloNovoDesde = Sempre, .colunasEstado = PainelAB},
    {.tipo = Zentra100Morv, .palavra = "ZENTRA100MORV", .quadroNovo = '!', .codigoNovo = 0xA4,
     .chaveSerieDesde = Sempre, .protocoloNovoDesde = Sempre, .particoes = 16, .colunasEstado = Painel16},
    {.tipo = ZentraVorta, .palavra = "ZENTRAVORTA", .familias = FamiliaZentraOuVorsano,
     .codigosAntigos = "\x07", .chave = TChave::ImeiMac, .colunasEstado = PainelAB},
    {.tipo = Vorsano400, .palavra = "VORSANO400", .familias = FamiliaZentraOuVorsano,
     .codigosAntigos = "\x23", .chave = TChave::ImeiMac, .estadoAntigo = UmaParticao, .colunasEstado = PainelAB},
    {.tipo = Vorsano200, .palavra = "VORSANO200", .familias = FamiliaZentraOuVorsano,
     .codigosAntigos = "\x2E", .chave = TChave::ImeiMac, .estadoAntigo = UmaParticao, .colunasEstado = PainelAB},
    {.tipo = T520, .palavra = "T520", .familias = FamiliaT520, .anuncioModulo = 0xF0, .colunasEstado = Modulo},
    {.tipo = T520Orvel, .palavra = "T520ORVEL", .familias = FamiliaT520, .anuncioModulo = 0xAB,
     .colunasEstado = Modulo},
    {.tipo = T520Novo, .palavra = "T520NOVO", .familias = FamiliaT520, .anuncioModulo = 0xCD,
     .colunasEstado = Modulo},
    {.tipo = T520Ethernet, .palavra = "T520ETHERNET", .familias = FamiliaZentraOuVorsano,
     .codigosAntigos = "\x08", .chave = TChave::ImeiMac, .estadoAntigo = SimplesComSaidas, .colunasEstado = Modulo},
    {.tipo = T520Kesli, .palavra = "T-520+", .quadroNovo = '*', .codigoNovo = 0x4B,
     .chaveSerieDesde = Sempre, .blocoNovo = TBlocoNovo::Modulo},
    {.tipo = Dorvex, .palavra = "DORVEX", .familias = FamiliaT520, .identificacaoModulo = '!',
     .colunasEstado = Modulo},
    {.tipo = Selvura, .palavra = "SELVURA", .familias = FamiliaT520, .identificacaoModulo = '+',
     .colunasEstado = Modulo},
    {.tipo = Outro, .palavra = "OUTRO", .familias = FamiliaT520, .identificacaoModulo = '*',
     .colunasEstado = Modulo},
    {.tipo = Veltracom20, .palavra = "VELTRACOM20", .familias = FamiliaSoftware, .chave = TChave::Palavra},
    {.tipo = VeltracomNesko, .palavra = "VELTRACOMNESKO", .familias = FamiliaSoftware, .chave = TChave::Palavra},
    {.tipo = ProgramadorZentra20, .palavra = "PROGRAMADORZENTRA20", .familias = FamiliaSoftware},
    {.tipo = ProgramadorT520, .palavra = "PROGRAMADORT520", .familias = FamiliaSoftware},
    {.tipo = ProgramadorZentra100, .palavra = "PROGRAMADORZENTRA100", .comandoRepasse = 'C'},
    {.tipo = AplicativoSmartphone, .palavra = "APLICATIVOSMARTPHONE", .comandoRepasse = '7'},
};
// clang-format on

constexpr bool NaOrdemDosTipos() {
    // Row i must carry the type whose value is i, or Modelo would return another model's row.
    for (std::size_t i = 0; i < std::size(Tabela); ++i)
        if (Tabela[i].tipo != TTipoProduto(i)) return false;
    // The loop alone would accept a table missing its last rows, and Modelo would then index past
    // the end. AplicativoSmartphone stands for the last type, so a type added after it has to
    // replace it here.
    return std::size(Tabela) == std::size_t(AplicativoSmartphone) + 1;
}
static_assert(NaOrdemDosTipos(), "one row per product type, in the order of TTipoProduto");

// Of an old panel identification, the model of a code outside the catalogue.
constexpr TTipoProduto ModeloAntigoPadrao = Zentra20;

// Relies on Modelos leaving out the Desconhecido row, so that result always means no row matched.
// Should two rows satisfy a condition, the one earlier in TTipoProduto is returned.
template <class Condicao>
TTipoProduto Primeiro(Condicao condicao) {
    const auto modelos = Modelos();
    const auto achado = std::ranges::find_if(modelos, condicao);
    return achado == modelos.end() ? Desconhecido : achado->tipo;
}

// The decimal digit at a position of a version text, if there is one.
std::optional<int> Digito(QStringView versao, qsizetype posicao) {
    // Covers empty and short versions, since at() must not be called beyond the end.
    if (posicao >= versao.size()) return std::nullopt;
    const char16_t c = versao.at(posicao).unicode();
    // Accepts ASCII digits only, so the subtraction below stays within 0 to 9.
    if (c < u'0' || c > u'9') return std::nullopt;
    return c - u'0';
}

// Whether a version reaches a threshold; Nunca and Sempre read no version.
bool Atinge(std::optional<int> versao, int desde) {
    // Has to come before the comparison: Nunca is -1, so any digit would pass it, and Sempre must
    // hold even when the version has no digit.
    if (desde == Nunca || desde == Sempre) return desde == Sempre;
    return versao && *versao >= desde;
}

// The major version is a single digit: "5.2" gives 5, and an empty text gives no value.
std::optional<int> Maior(QStringView versao) { return Digito(versao, 0); }

// Skips position 1 without checking what stands there. "2.9" gives 29 and "3.0" gives 30, while
// "3" has no third character and gives no value.
std::optional<int> Numero(QStringView versao) {
    const std::optional<int> dezena = Digito(versao, 0), unidade = Digito(versao, 2);
    if (!dezena || !unidade) return std::nullopt;
    return *dezena * 10 + *unidade;
}

}  // namespace

// For Zentra32Zolt, with threshold 5, "5.0" is keyed by serial number and "4.9" is not;
// ZentraGrelm32 uses Sempre, so even an empty version qualifies.
bool TModelo::ChaveDeSerie(QStringView versao) const { return Atinge(Maior(versao), chaveSerieDesde); }

bool TModelo::ProtocoloNovo(QStringView versao) const { return Atinge(Maior(versao), protocoloNovoDesde); }

// Uses both digits, unlike the two rules above, because its thresholds are on the scale of tens:
// 30 is met by "3.0" but not by "2.9".
bool TModelo::V3(QStringView versao) const { return Atinge(Numero(versao), v3Desde); }

// Compares the whole text, not a threshold: Zentra20 is not asked at "1.0" but is at "1.1". The
// null test comes first so that a row without an exception also answers true for an empty version.
bool TModelo::PedeEstadoAoLiberar(QStringView versao) const {
    return versaoSemPedidoDeEstado == nullptr || versao != QLatin1String(versaoSemPedidoDeEstado);
}

// The version overrides the row: Zentra20Orvel gives DuasParticoes at "3.0" and its default
// Simples at "2.9". Rows whose v3Desde is Nunca keep their own layout.
TEstadoAntigo TModelo::EstadoAntigo(QStringView versao) const { return V3(versao) ? DuasParticoes : estadoAntigo; }

// Drops row 0, Desconhecido, so its empty defaults can never match a look-up. The span views the
// static table and stays valid throughout the program.
std::span<const TModelo> Modelos() { return std::span(Tabela).subspan(1); }

// Does no range check: tipo must be one of the enumerators, not a number cast from outside data.
const TModelo& Modelo(TTipoProduto tipo) { return Tabela[std::size_t(tipo)]; }

TTipoProduto TipoDaPalavra(QStringView palavra) {
    return Primeiro([&](const TModelo& m) { return palavra == QLatin1String(m.palavra); });
}

QString Palavra(TTipoProduto tipo) { return Modelo(tipo).Palavra(); }

// A row may list several codes: 0x1E and 0x2B both give Zentra8Orvel. The cast to char makes the
// byte comparable with the table's string literals whether or not char is signed.
TTipoProduto TipoDoCodigoAntigo(quint8 codigo) {
    const TTipoProduto tipo =
        Primeiro([&](const TModelo& m) { return m.codigosAntigos.find(char(codigo)) != std::string_view::npos; });
    return tipo == Desconhecido ? ModeloAntigoPadrao : tipo;
}

// An empty optional equals no value, so rows without an identification byte are passed over,
// whatever byte arrives.
TTipoProduto TipoDoModuloAntigo(char primeiroByte) {
    return Primeiro([&](const TModelo& m) { return m.identificacaoModulo == primeiroByte; });
}

TTipoProduto TipoDoAnuncio(quint8 tipoDaMensagem) {
    return Primeiro([&](const TModelo& m) { return m.anuncioModulo == tipoDaMensagem; });
}

// Both parts must match: '!' with 0xA5 gives Zentra20Morv, but '*' with 0xA5 gives Desconhecido.
// Testing quadroNovo also keeps rows with the default codigoNovo of 0 from matching a code of 0.
TTipoProduto TipoDoCodigoNovo(char quadro, quint8 codigo) {
    return Primeiro([&](const TModelo& m) { return m.quadroNovo == quadro && m.codigoNovo == codigo; });
}

// Only two rows set this command: 'C' gives ProgramadorZentra100 and '7' gives
// AplicativoSmartphone.
TTipoProduto TipoDoRepasse(char comandoInterno) {
    return Primeiro([&](const TModelo& m) { return m.comandoRepasse == comandoInterno; });
}

}  // namespace protocolo
