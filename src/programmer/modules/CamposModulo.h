#pragma once

#include <array>
#include <span>

#include "campos/Enderecos.h"
#include "campos/TCampo.h"
#include "programmer/editors/TLayoutEditor147.h"

namespace programador {

class TEditorModulo;

// The rows both module editors' tables are made of, and what they share.
namespace campomodulo {

using campos::ECodec;
using campos::EFiltro;
using campos::EWidget;
using campos::TCampo;

// Three-byte text of `largura` characters (E3).
constexpr TCampo texto(const char* nome, int pagina, int posicao, int largura) {
    return {.nome = nome, .pagina = pagina, .posicao = posicao, .codec = ECodec::Texto70, .largura = largura};
}

// A port or PIN (E1 without 'F', empty 0xFF 0xFF).
constexpr TCampo hex4(const char* nome, int pagina, int posicao) {
    return {.nome = nome,
            .pagina = pagina,
            .posicao = posicao,
            .codec = ECodec::Hex4F,
            .largura = 4,
            .filtro = EFiltro::ContaSemA};
}

// The account (E1 shown as stored: B-F are digits of it), required to save and send.
constexpr TCampo conta(int posicao, EFiltro filtro = EFiltro::ContaSemA) {
    return {.nome = "edtConta", .pagina = 0, .posicao = posicao, .codec = ECodec::Hex4, .largura = 4, .filtro = filtro};
}

// A one-byte number of `digitos` digits capped at `maximo`; empty writes 1 (E2).
constexpr TCampo numero(const char* nome, int posicao, int digitos, int maximo) {
    return {.nome = nome,
            .pagina = 0,
            .posicao = posicao,
            .codec = ECodec::Numero,
            .largura = digitos,
            .minimo = 0,
            .maximo = maximo,
            .filtro = EFiltro::DigitosColar,
            .vazio = "1"};
}

// A group of check boxes of one byte (E6).
constexpr TCampo bits(const char* nome, int pagina, int posicao, std::span<const campos::TBit> caixas) {
    return {.nome = nome,
            .pagina = pagina,
            .posicao = posicao,
            .codec = ECodec::Bits,
            .widget = EWidget::GrupoBits,
            .bits = caixas};
}

// A list over the `mascara` bits of one byte; every write also clears `limpa`.
constexpr TCampo lista(const char* nome, int pagina, int posicao, std::span<const campos::TItem> itens, int mascara,
                       int limpa) {
    return {.nome = nome,
            .pagina = pagina,
            .posicao = posicao,
            .codec = ECodec::Lista,
            .widget = EWidget::Combo,
            .itens = itens,
            .mascara = mascara,
            .limpaAoGravar = limpa};
}

// A 16-digit phone (E4).
constexpr TCampo fone(const char* nome, int posicao) {
    return {
        .nome = nome, .pagina = 0, .posicao = posicao, .codec = ECodec::Fone70, .largura = 16, .filtro = EFiltro::Fone};
}

// An IPv4 address a 0 b c 0 d (E5).
constexpr TCampo ip6(const char* nome, int posicao) {
    return {.nome = nome, .pagina = 1, .posicao = posicao, .codec = ECodec::IP6, .widget = EWidget::IPv4};
}

// SIM 1 and 2 of a SIM group's row, `passo` bytes apart.
constexpr TCampo repetido(TCampo campo, int passo) {
    campo.primeiro = 1;
    campo.ultimo = 2;
    campo.passo = passo;
    return campo;
}

// The identity labels: copied from the display image as loaded.
constexpr TCampo identidade(const char* nome, int posicao, ECodec codec, std::span<const int> lugares) {
    return {.nome = nome,
            .pagina = 0,
            .posicao = posicao,
            .codec = codec,
            .widget = EWidget::Rotulo,
            .lugares = lugares,
            .identidade = true};
}

// IMEI characters from block 62 byte 2 on (relative places).
inline constexpr std::array kLugaresIMEIReceptora = {0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19, 21};
inline constexpr std::array kLugaresMAC = {0, 2, 3, 5, 6, 8};

constexpr TCampo imei(std::span<const int> lugares) {
    return identidade("lblIMEI", campos::Posicao(62, 2), ECodec::IMEI, lugares);
}
constexpr TCampo mac() { return identidade("lblMAC", campos::Posicao(63, 0), ECodec::MAC, kLugaresMAC); }

// A SIM group's fields, in its panel.
inline constexpr TItemLayout kPainelSim[] = {
    {"edtAPN%d", "APN:"},
    {"edtLogin%d", "Login:"},
    {"edtSenhaSimCard%d", "Senha:"},
    {"edtPIN%d", "PIN:"},
};

// The "Módulo GPRS" tab of page "Comunicação": one panel per SIM.
inline constexpr TSubPaginaLayout kSubPaginaSims{.pagina = 1,
                                                 .titulo = "Módulo GPRS",
                                                 .painel = kPainelSim,
                                                 .primeiro = 1,
                                                 .ultimo = 2,
                                                 .rotuloPainel = "Configurações SIM%d"};

// What a write of page "Comunicação" sends: SIMs, addresses, ports, network.
inline constexpr int kEscritaComunicacao[] = {4, 5, 6, 7, 38, 39, 40, 51, 52, 54, 55, 56, 57};

// The MAC and IMEI labels show nothing for an image without them (all 0xFF).
void EscondeIdentidadeVazia(TEditorModulo& editor);

}  // namespace campomodulo

}  // namespace programador
