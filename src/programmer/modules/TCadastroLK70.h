#pragma once

#include <QString>
#include <optional>

#include "programmer/modules/TEditorLK70.h"

namespace enlace {
class TDM;
}

namespace programador {

// The LK70 client's row of KRV_PAINEL (the data module's DtSetPainel): the
// editor opens from it or from a new row, tells unsaved changes and saves
// the image as a binary blob of the model's size.
class TCadastroLK70 {
public:
    static const QString kCampoRequerido;

    TCadastroLK70(enlace::TDM& dm, TEditorLK70& editor) : m_dm(dm), m_editor(editor) {}

    // A row being inserted is a new client: the standard model at its
    // defaults. An existing row: "1.3" in VERSAO_DO_PRODUTO the Kesli model,
    // the client's fields and PROGRAMACAO_LK shown. Either way the image is
    // rebuilt and taken as saved.
    void Abre();
    // "Salvar" is enabled: the image differs from the saved one, the row has
    // no ID_PAINEL yet, or the name or the phone to dial differ from the row's.
    bool HaAlteracao() const;
    bool ClienteSalvo() const;

    // The checks of a save: the name is required, then those of a write.
    std::optional<TRecusaLK70> ConfereGravacao(const TEditorLK70::TTextoMostrado& mostrado = {}) const;
    // Posts the row in its own transaction and reopens the client list; the
    // database's message when posting failed (the row stays as it was).
    std::optional<QString> Grava();

private:
    enlace::TDM& m_dm;
    TEditorLK70& m_editor;
};

}  // namespace programador
