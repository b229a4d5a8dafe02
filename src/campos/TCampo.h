#pragma once

#include <array>
#include <span>

#include "campos/BitsOpcoes.h"
#include "campos/TPortao.h"

namespace campos {

// The encodings a field can have, by family (see the Codificacao headers).
enum class ECodec {
    // 147-block panels
    Texto,           // largura characters
    Digitos,         // packed digits, largura = MaxLength; 'F' dropped when shown
    DigitosComF,     // packed digits shown with their 'F' (accounts)
    Porta,           // 2 bytes, empty 0xFF 0xFF
    PortaVaziaZero,  // 2 bytes, empty 0x00 0x00, shown with its 'F'
    Senha,           // 3 bytes, largura 4 or 6 digits
    Fone,            // largura characters in largura / 2 bytes
    Hora,            // hour, minute
    IPv4,            // 0 a b 0 c d
    // shared by every family
    Numero,  // one byte within minimo..maximo
    Tempo,   // two-unit time
    Lista,   // coded list in the `mascara` bits of one byte
    Bits,    // check boxes of a bit group
    // 70-block panels and modules
    Hex4,   // two bytes low pair first, shown as stored
    Hex4F,  // the same, empty 0xFF 0xFF and 'F' dropped
    Senha70,
    Fone70,          // largura 16 or 24 digits
    Texto70,         // three-byte order, largura characters
    Hora70,          // minute, hour
    IP6,             // a 0 b c 0 d
    DigitosPorByte,  // E9
    FoneSMS,         // E10
    EventoSMS,       // E11
    Porta16,         // E12
    // LK70
    ParLK70,
    FoneLK70,
    // read-only labels
    IMEI,             // characters at `lugares`
    MAC,              // bytes at `lugares`
    Serie,            // four bytes, "Sem Serial"
    Versao,           // version byte
    QualidadeCanais,  // largura bytes, one per channel
    SerialSemFio,     // four bytes, decimal
    SomenteBanco,     // no place in the image
};

// Caixa: one check box on a whole byte (1 ticked, 0 not; a Numero field).
enum class EWidget { Edit, Combo, GrupoBits, Caixa, Hora, IPv4, Rotulo, Grafico, SomenteBanco };

// Characters a field's edit accepts while typing or pasting.
enum class EFiltro {
    Livre,         // any character with a one-byte form except 0x00 and 0xFF
    Nome,          // letters, digits, space, '-', '.', '@', '_'
    Endereco,      // the same without space
    Conta,         // digits and A-F (a-f turned into upper case)
    ContaSemA,     // digits and B-F (the 70-block accounts)
    Fone,          // digits, '*', '#', ','
    Digitos,       // digits only (copy and paste refused as well)
    DigitosColar,  // digits, copy and paste allowed
};

// A combo item: the caption, the code it stores and when it is present.
struct TItem {
    const char* texto;
    int codigo;
    std::span<const TPortao> portoes = {};
};

// A check box of a bit group: its bit number, caption and gate.
struct TBit {
    int bit;
    const char* texto;
    std::span<const TPortao> portoes = {};
};

// One field of an editor: a row of a constant table. A row with a range
// (primeiro < ultimo) stands for the repeated items primeiro..ultimo: item n
// lies at posicao + passo * (n - primeiro) and is named by formatting `nome`
// with n ("edtNomeUsuario%02d").
struct TCampo {
    const char* nome;
    int pagina = 0;
    int posicao = -1;  // byte index of the first item; -1 for a database-only field
    ECodec codec = ECodec::SomenteBanco;
    int largura = 0;  // MaxLength, or the bytes of the field where the codec needs it
    int minimo = 0;
    int maximo = 255;
    EWidget widget = EWidget::Edit;
    EFiltro filtro = EFiltro::Livre;
    std::span<const TPortao> portoes = {};
    std::span<const TItem> itens = {};
    int mascara = 0xFF;  // bits of the byte a list's codes take
    // A list of one-bit codes read by its highest set bit; shown without
    // rewriting the byte, which changes only when the item does.
    bool bitMaisAlto = false;
    // Bits of the list's byte that every write of it also clears.
    int limpaAoGravar = 0;
    std::span<const TBit> bits = {};
    ELayoutBits layout = ELayoutBits::Sequencial;
    // A bit group with the pair of buttons that mark and unmark all its boxes.
    bool marcarTodos = false;
    std::span<const int> lugares = {};  // identity bytes, relative to posicao
    int primeiro = 0;
    int ultimo = 0;
    int passo = 0;
    // A second width in force while its gates are open (APN 36 instead of 48).
    int larguraAlternativa = 0;
    std::span<const TPortao> portoesLargura = {};
    // Two-unit times: the captions of the unit list (larger unit first) and
    // the name of that list's combo box (a pattern for a repeated row).
    std::array<const char*, 2> unidades = {};
    const char* comboUnidade = nullptr;
    // What an emptied edit writes while it stays empty (the LK70's defaults).
    const char* vazio = nullptr;
    bool identidade = false;         // copied from the display image unless a file or default is loading
    const char* coluna = nullptr;    // database column
    const char* regra = nullptr;     // named rule run after each change
    const char* partilha = nullptr;  // a row that may share its bytes (another layout of the same place)

    constexpr int quantidade() const { return ultimo > primeiro ? ultimo - primeiro + 1 : 1; }
    constexpr int posicaoDe(int n) const { return posicao + passo * (n - primeiro); }
    constexpr bool repetido() const { return ultimo > primeiro; }
};

}  // namespace campos
