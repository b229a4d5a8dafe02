/*
 * Builds a constant field table, kCampos, that both the engine tests and the widget tests load.
 * Its rows refer to the gates, item lists and bit lists declared above it, so those must come
 * first. A gate can close a whole row, one item, one box or switch a row to its other width. The
 * tests repeat positions, limits and list sizes from here as plain numbers, so an edit to a row
 * usually needs one there.
 */
#pragma once

#include <array>

#include "campos/Enderecos.h"
#include "campos/ListasCodificadas.h"
#include "campos/TCampo.h"

// A small field table with one field of each kind, a repeated item and gated
// lists and boxes, laid out as a 147-block panel editor would.
namespace exemplo {

using namespace campos;

// The product that kSo161 lets through; tests pass 162 to close that gate.
inline constexpr int kProduto = 161;
// Position of the version byte. The fixtures write the version here before a load, and the
// lblVersao row shows the same byte, 0x35 as 3.5.
inline constexpr int kVersao = Posicao(63, 14);

inline constexpr std::array kProdutos161 = {161};
// The minimum is inclusive: closed at 0x34, open from 0x35. kAcima3F works the same way, with 0x40
// as its first open version.
inline constexpr std::array kAcima34 = {TPortao{.versaoMinima = 0x35}};
inline constexpr std::array kAcima3F = {TPortao{.versaoMinima = 0x40}};
inline constexpr std::array kSo161 = {TPortao{.produtos = kProdutos161}};

// The second value is the code stored in the image, not the place in the list. Below version 0x35
// the last two items close and three of the five remain. Code 0 comes first, so stepping down from
// no selection stores 0x00.
inline constexpr std::array kTiposZona = {
    TItem{"DESABILITADA", 0},
    TItem{"Imediata", 0x10},
    TItem{"Tempo de ent. e saída 1", 0x11},
    TItem{"Monit. disparo eletrific.", 0x17, kAcima34},
    TItem{"Monit. des/arme eletrific.", 0x18, kAcima34},
};

// Numbers are bits of a 16-bit word whose low byte is at the row's position and whose high byte is
// the one before: bits 0 and 1 lie in 23/1, bits 9 and 10 in 23/0. Bits without a box here keep
// their stored value.
inline constexpr std::array kOpcoesGerais = {
    TBit{0, "Senhas de 6 dígitos"},
    TBit{1, "Arme rápido é do tipo stay"},
    TBit{9, "Bloquear visualização do usuário"},
    TBit{10, "Inverter bip de sirene", kAcima34},
};

// Offsets from the row's position, 63/0, of the six bytes shown; 0, 3 and 6 are skipped, so the
// first byte is 63/1.
inline constexpr std::array kLugaresMAC = {1, 2, 4, 5, 7, 8};

// A row with primeiro, ultimo and passo stands for many fields: the number fills %02d in the name,
// and element n lies at the position plus passo * (n - 1). User 98 is thus at 104/0 + 9 * 97. The
// zone step is 3 although a type takes one byte, so the two bytes between types belong to no row
// here. edtAPN1 is 48 wide, or 36 once kAcima3F opens. edtNomeCliente names a database column and
// gives no position.
inline constexpr std::array kCampos = {
    TCampo{.nome = "edtNomeCentral",
           .pagina = 0,
           .posicao = Posicao(5, 18),
           .codec = ECodec::Texto,
           .largura = 9,
           .filtro = EFiltro::Nome},
    TCampo{.nome = "edtConta",
           .pagina = 0,
           .posicao = Posicao(25, 0),
           .codec = ECodec::DigitosComF,
           .largura = 4,
           .filtro = EFiltro::Conta},
    TCampo{.nome = "edtPortaIP1",
           .pagina = 0,
           .posicao = Posicao(26, 9),
           .codec = ECodec::Porta,
           .largura = 4,
           .filtro = EFiltro::Digitos},
    TCampo{.nome = "edtSenhaInstalador",
           .pagina = 0,
           .posicao = Posicao(9, 0),
           .codec = ECodec::Senha,
           .largura = 4,
           .filtro = EFiltro::Digitos},
    TCampo{.nome = "edtFoneMonit1",
           .pagina = 1,
           .posicao = Posicao(15, 0),
           .codec = ECodec::Fone,
           .largura = 24,
           .filtro = EFiltro::Fone},
    TCampo{.nome = "edtNumRings",
           .pagina = 1,
           .posicao = Posicao(26, 5),
           .codec = ECodec::Numero,
           .maximo = 15,
           .filtro = EFiltro::Digitos},
    TCampo{.nome = "edtAutoTeste",
           .pagina = 1,
           .posicao = Posicao(27, 0),
           .codec = ECodec::Tempo,
           .filtro = EFiltro::Digitos,
           .unidades = {"Horas", "Minutos"},
           .comboUnidade = "cmbUnidadeAutoTeste"},
    TCampo{.nome = "dtpHoraAutoTeste",
           .pagina = 1,
           .posicao = Posicao(27, 1),
           .codec = ECodec::Hora,
           .widget = EWidget::Hora},
    TCampo{
        .nome = "ipaddLocal", .pagina = 1, .posicao = Posicao(13, 0), .codec = ECodec::IPv4, .widget = EWidget::IPv4},
    TCampo{.nome = "edtAPN1",
           .pagina = 1,
           .posicao = Posicao(46, 0),
           .codec = ECodec::Texto,
           .largura = 48,
           .filtro = EFiltro::Livre,
           .larguraAlternativa = 36,
           .portoesLargura = kAcima3F},
    TCampo{.nome = "cBoxDigCoacao",
           .pagina = 2,
           .posicao = Posicao(23, 5),
           .codec = ECodec::Lista,
           .widget = EWidget::Combo,
           .itens = kDigitoCoacao},
    TCampo{.nome = "gboxOpcoes_gerais",
           .pagina = 2,
           .posicao = Posicao(23, 1),
           .codec = ECodec::Bits,
           .widget = EWidget::GrupoBits,
           .bits = kOpcoesGerais,
           .layout = ELayoutBits::PalavraOpcoes,
           .marcarTodos = true},
    TCampo{.nome = "cmbAtributosZ%02d",
           .pagina = 3,
           .posicao = Posicao(64, 2),
           .codec = ECodec::Lista,
           .widget = EWidget::Combo,
           .itens = kTiposZona,
           .primeiro = 1,
           .ultimo = 32,
           .passo = 3},
    TCampo{.nome = "edtNomeUsuario%02d",
           .pagina = 4,
           .posicao = Posicao(104, 0),
           .codec = ECodec::Texto,
           .largura = 9,
           .filtro = EFiltro::Nome,
           .primeiro = 1,
           .ultimo = 98,
           .passo = 9},
    TCampo{.nome = "edtTempoPGM",
           .pagina = 4,
           .posicao = Posicao(24, 1),
           .codec = ECodec::Tempo,
           .filtro = EFiltro::Digitos,
           .portoes = kSo161,
           .regra = "TempoPGM"},
    TCampo{.nome = "lblMAC",
           .pagina = 0,
           .posicao = Posicao(63, 0),
           .codec = ECodec::MAC,
           .widget = EWidget::Rotulo,
           .lugares = kLugaresMAC,
           .identidade = true},
    TCampo{.nome = "lblSerie",
           .pagina = 0,
           .posicao = Posicao(62, 20),
           .codec = ECodec::Serie,
           .widget = EWidget::Rotulo,
           .identidade = true},
    TCampo{.nome = "lblVersao", .pagina = 0, .posicao = kVersao, .codec = ECodec::Versao, .widget = EWidget::Rotulo},
    TCampo{.nome = "chtEficienciaDeSinal",
           .pagina = 5,
           .posicao = Posicao(60, 9),
           .codec = ECodec::QualidadeCanais,
           .largura = 13,
           .widget = EWidget::Grafico},
    TCampo{.nome = "edtNomeCliente",
           .pagina = 0,
           .codec = ECodec::SomenteBanco,
           .largura = 40,
           .widget = EWidget::SomenteBanco,
           .coluna = "CAD_NOME_CLIENTE"},
};

}  // namespace exemplo
