/*
 * Builds the rows of a field table at compile time, so that a table states just what differs
 * between fields. Each row function fills in the codec, widget and filter that belong to one kind
 * of field, and some also fix the page. repetido and comPortoes work on a finished row: they take
 * it by value, change a few members and return the copy, so calls can be nested. Lists are passed
 * as spans, which do not own their elements, so those arrays must outlive the rows.
 */
#pragma once

#include <array>
#include <span>

#include "campos/Enderecos.h"
#include "campos/TCampo.h"

// The rows the 147-block editors' field tables are made of, and the lists
// their tables share: each function gives one row of the field engine.
namespace programador::linhas147 {

using namespace campos;

// The APN takes 36 characters from version 0x40.
inline constexpr std::array kDesde40 = {TPortao{.versaoMinima = 0x40}};
inline constexpr std::array kLugaresIMEI = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Six places, with 3 and 6 left out; the order is the order in the list. identidade takes such a
// list as its lugares.
inline constexpr std::array kLugaresMAC = {1, 2, 4, 5, 7, 8};

// The number in each entry is the bit it controls, so reordering changes no meaning but
// renumbering does. Bits run from 0 to 8, and the ninth does not fit in a single byte.
inline constexpr std::array kHabilitacaoReporte = {
    TBit{0, "Reporte via linha telefônica"},
    TBit{1, "Reporte via GPRS"},
    TBit{2, "Reporte via Ethernet"},
    TBit{3, "Discar quando disparar"},
    TBit{4, "Enviar SMS quando disparar"},
    TBit{5, "Enviar SMS quando armar/ desarmar"},
    TBit{6, "Inverter prioridade de comunicação"},
    TBit{7, "Modo duplo"},
    TBit{8, "Habilita DHCP"},
};

// Two halves that go together: bit n, from 0 to 2, enables an alarm and bit n + 3 makes the same
// alarm sound the siren, as with fire at 2 and 5.
inline constexpr std::array kPanico = {
    TBit{0, "Habilita pânico (1+3)"}, TBit{1, "Habilita emergência médica (4+6)"}, TBit{2, "Habilita incêndio (7+9)"},
    TBit{3, "Pânico dispara sirene"}, TBit{4, "Emergência médica dispara sirene"}, TBit{5, "Incêndio dispara sirene"},
};

// Short names for the layout argument of bits, to keep table rows on one line.
inline constexpr auto R = ELayoutBits::RegistroAtributos;
inline constexpr auto W = ELayoutBits::PalavraOpcoes;

// The filter defaults to the one for names; a field that takes other text must pass its own, as
// apn does.
inline constexpr TCampo texto(const char* nome, int pagina, int posicao, int largura, EFiltro filtro = EFiltro::Nome) {
    return {.nome = nome,
            .pagina = pagina,
            .posicao = posicao,
            .codec = ECodec::Texto,
            .largura = largura,
            .filtro = filtro};
}

// A run of repeated items: item n at posicao + passo * (n - primeiro).
inline constexpr TCampo repetido(TCampo campo, int primeiro, int ultimo, int passo) {
    // Changes the copy, not the caller's row. With primeiro 1 and passo 3, item 4 lies 3 * (4 - 1)
    // = 9 past posicao; the row's own position is that of item primeiro, not of item 0.
    campo.primeiro = primeiro;
    campo.ultimo = ultimo;
    campo.passo = passo;
    return campo;
}

// Fits the times page alone, since the page is fixed at 3. The default maximum, 255, is the
// largest value of one byte.
inline constexpr TCampo numero(const char* nome, int bloco, int offset, int maximo = 255) {
    return {.nome = nome,
            .pagina = 3,
            .posicao = Posicao(bloco, offset),
            .codec = ECodec::Numero,
            .maximo = maximo,
            .filtro = EFiltro::Digitos};
}

// The page is fixed at 4, the schedules tab.
inline constexpr TCampo hora(const char* nome, int bloco, int offset) {
    return {
        .nome = nome, .pagina = 4, .posicao = Posicao(bloco, offset), .codec = ECodec::Hora, .widget = EWidget::Hora};
}

inline constexpr TCampo lista(const char* nome, int pagina, int posicao, std::span<const TItem> itens,
                              const char* regra = nullptr) {
    // itens is kept as a span, so it must refer to an array with static life, not a temporary.
    return {.nome = nome,
            .pagina = pagina,
            .posicao = posicao,
            .codec = ECodec::Lista,
            .widget = EWidget::Combo,
            .itens = itens,
            .regra = regra};
}

inline constexpr TCampo bits(const char* nome, int pagina, int posicao, std::span<const TBit> caixas,
                             ELayoutBits layout, const char* regra = nullptr) {
    // marcarTodos is set for every group built here; a group without it needs its row written out.
    return {.nome = nome,
            .pagina = pagina,
            .posicao = posicao,
            .codec = ECodec::Bits,
            .widget = EWidget::GrupoBits,
            .bits = caixas,
            .layout = layout,
            .marcarTodos = true,
            .regra = regra};
}

inline constexpr TCampo digitos(const char* nome, int pagina, int posicao, ECodec codec, int largura, EFiltro filtro) {
    return {.nome = nome, .pagina = pagina, .posicao = posicao, .codec = codec, .largura = largura, .filtro = filtro};
}

// Replaces the row's gates rather than adding to them: after two calls, the last list alone
// counts.
inline constexpr TCampo comPortoes(TCampo campo, std::span<const TPortao> portoes) {
    campo.portoes = portoes;
    return campo;
}

// Carries both widths: 48 is the normal one and 36 the alternative, chosen by the gate kDesde40.
// Version 0x3F thus has 48 characters and 0x40 has 36.
inline constexpr TCampo apn(const char* nome, int posicao) {
    TCampo campo = texto(nome, 6, posicao, 48, EFiltro::Livre);
    campo.larguraAlternativa = 36;
    campo.portoesLargura = kDesde40;
    return campo;
}

// The block is fixed at 13, so callers give just the offset within it.
inline constexpr TCampo ip(const char* nome, int offset) {
    return {.nome = nome, .pagina = 6, .posicao = Posicao(13, offset), .codec = ECodec::IPv4, .widget = EWidget::IPv4};
}

// Shown as a label on page 0. lugares may be left out, which gives an empty span.
inline constexpr TCampo identidade(const char* nome, int posicao, ECodec codec, std::span<const int> lugares = {}) {
    return {.nome = nome,
            .pagina = 0,
            .posicao = posicao,
            .codec = codec,
            .widget = EWidget::Rotulo,
            .lugares = lugares,
            .identidade = true};
}

// Has a database column but no page, position or codec: the widget kind marks it as a
// database-only field.
inline constexpr TCampo kNomeCliente{
    .nome = "edtNomeCliente", .largura = 50, .widget = EWidget::SomenteBanco, .coluna = "CAD_NOME_CLIENTE"};

inline constexpr TCampo kAutoTeste{.nome = "edtTempGeraisAutoTeste",
                                   .pagina = 3,
                                   .posicao = Posicao(19, 10),
                                   .codec = ECodec::Tempo,
                                   .filtro = EFiltro::Digitos,
                                   .unidades = {"Horas", "Minutos"},
                                   .comboUnidade = "cmbUNIDADETEMPOTESTEPERIODICO",
                                   .regra = "UnidadeAutoTeste"};

// Written out because numero fixes page 3 and this field is on page 6; its maximum is 15.
inline constexpr TCampo kNumRings{.nome = "edtNumRings",
                                  .pagina = 6,
                                  .posicao = Posicao(12, 17),
                                  .codec = ECodec::Numero,
                                  .maximo = 15,
                                  .filtro = EFiltro::Digitos};

// The PGMs' times from 24/1, three bytes apart (a repeated row's first item).
inline constexpr TCampo tempoPGM(int pagina) {
    // The page is a parameter because the PGMs tab is not at the same index in each layout: 8 in
    // one, 7 in another. To cover several PGMs, pass the row through repetido with a step of 3;
    // PGM 2 then starts 3 bytes after 24/1. The time and its unit combo share the number slot.
    return {.nome = "edtTempPGM%02d",
            .pagina = pagina,
            .posicao = Posicao(24, 1),
            .codec = ECodec::Tempo,
            .filtro = EFiltro::Digitos,
            .unidades = {"Minutos", "Segundos"},
            .comboUnidade = "cbbUNIDADETEMPOPGM%02d",
            .regra = "TempoPGM"};
}

}  // namespace programador::linhas147
