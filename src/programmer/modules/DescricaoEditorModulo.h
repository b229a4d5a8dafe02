#pragma once

#include <QString>
#include <optional>
#include <span>

#include "campos/TCampo.h"
#include "link/DescricaoOnLineModulo.h"
#include "programmer/editors/TLayoutEditor147.h"

namespace programador {

class TEditorModulo;

// A page of a module editor: the pairs its read asks for (each block b reads
// b and b + 1) and the blocks its write sends when changed.
struct TPaginaModulo {
    std::span<const int> leitura;
    std::span<const int> escrita;
};

// A refusal of a module editor: the page and field it points at, the
// balloon's text and how long it shows.
struct TRecusaModulo {
    int pagina;
    QString campo;
    QString texto;
    int ms;
    bool operator==(const TRecusaModulo&) const = default;
};

// What makes one module editor of the other (the receiver's, the T520
// Ethernet's): the window's class and product, its block link, its fields,
// pages and block lists, the opening fill, and its own rules.
struct TDescricaoEditorModulo {
    const char* classe;
    int produto;
    const enlace::TDescricaoOnLineModulo& enlace;
    std::span<const campos::TCampo> tabela;
    const TLayoutEditor& layout;
    std::span<const TPaginaModulo> paginas;
    std::span<const int> reporte;       // "Enviar configurações de reporte"
    std::span<const int> naoRecebidos;  // preset to not received when a link starts
    std::span<const int> blocosZero;    // filled with 0x00 at opening, the rest 0xFF
    const char* campoNome;              // required to save
    bool nomeNaImagem;                  // else the name lives in the database only
    const char* campoConta;             // required to save and to send
    const char* rotuloVersao;           // "Versão da central:"
    const char* avisoReporte;
    // Ticking a SIM's "Não detectar operadora automaticamente" writes its
    // texts back into the image, and a non-empty APN ticks it when shown.
    bool simsSeguemApn = false;
    // Its named rules on the engine (none: only the shared ones).
    void (*registraRegras)(TEditorModulo& editor) = nullptr;
    // A check before a page or whole write beyond the account's; the page
    // written (-1: all).
    std::optional<TRecusaModulo> (*confereEnvio)(const TEditorModulo& editor, int pagina) = nullptr;
    // After every display of the image.
    void (*aposExibir)(TEditorModulo& editor) = nullptr;
    // Whether a field (and its caption) shows, and whether it takes input
    // (none: always).
    bool (*campoVisivel)(const TEditorModulo& editor, const QString& campo) = nullptr;
    bool (*campoHabilitado)(const TEditorModulo& editor, const QString& campo) = nullptr;
    // The user leaves a field.
    void (*aoSair)(TEditorModulo& editor, const QString& campo) = nullptr;
};

}  // namespace programador
