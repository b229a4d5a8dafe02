#pragma once

#include <QString>
#include <span>
#include <string_view>

// The fields of the module editor as data: one row per control of the editor
// panel, with its twin on the module panel, its caption, hint, width, key
// filter, value limit and difference marker. The model, the comparison, the
// copying, the programming files and the window's factory all read these rows.
namespace t520 {

enum class Tipo {
    Texto,     // an edit field
    Opcao,     // an option button of a group (one selected at a time)
    Marcacao,  // a check box
    Lista,     // a drop-down list (countries, carriers)
};

// The groups of the editor, in the order they are shown.
enum class Painel { IPConta, SimCard1, SimCard2, PGMs, Opcoes };

// The option groups: selecting a button clears the others of its group.
enum class Grupo { Nenhum, Freq1, Freq2, PGM1, PGM1Ret, PGM2, PGM2Ret, Conta, Buffer };

// What the key filter lets through.
enum class Filtro {
    Livre,    // any character with a Windows-1252 form but 0x00 and 0xFF
    Digitos,  // backspace, Enter and 0-9
    Conta,    // as Digitos, and B-F / b-f (shown upper case); 'A' is refused
};

// The value limit applied whenever the text changes.
enum class Limite {
    Nenhum,
    De1a255,  // 256 or more becomes 255, 0 becomes 1
    De0a255,  // 256 or more becomes 255, 0 stays
};

struct TCampo {
    std::string_view nome;   // the editor's control
    std::string_view gemeo;  // its twin on the module panel; empty when none
    Tipo tipo;
    Painel painel;
    Grupo grupo = Grupo::Nenhum;
    std::string_view legenda{};  // caption (label of an edit, text of a button)
    std::string_view dica{};     // hint
    int tamanho = 0;             // maximum length of an edit
    Filtro filtro = Filtro::Livre;
    Limite limite = Limite::Nenhum;
    std::string_view unidade{};   // "Min." or "Seg." beside the edit
    std::string_view marcador{};  // image shown beside the button when the module differs
    bool subconjunto = false;     // copied by a double click on the editor's background
    bool inicial = false;         // selected or ticked when the window opens
};

std::span<const TCampo> campos();

// The row of a control of either panel (names ignore case, as the window's
// look-up of components does); nullptr when there is none.
const TCampo* campo(const QString& nome);

// The editor control of a module-panel twin: the twin's name less its last
// four characters ("edtConta_Mod" -> "edtConta").
QString nomeDoGemeo(const QString& gemeo);

QString qtexto(std::string_view utf8);

struct TPainel {
    Painel painel;
    std::string_view editor;  // the panel of the editor
    std::string_view modulo;  // its counterpart on the module panel
    std::string_view legenda;
};
std::span<const TPainel> paineis();
const TPainel& painel(Painel p);

// The fields that a serial write needs, in the window's order, with the text
// the refusal lists for each.
struct TCampoObrigatorio {
    std::string_view nome;
    std::string_view texto;
};
std::span<const TCampoObrigatorio> camposObrigatorios();

}  // namespace t520
