#pragma once

#include <QString>
#include <optional>

#include "programmer/modules/TEditorModulo.h"

namespace programador {

// A module client's row of KRV_PAINEL (the data module's DtSetPainel): the
// editor opens from it or, for a new row, from the product's default
// programming; unsaved changes; the save, with the image as a binary blob of
// 1536 bytes.
class TCadastroModulo {
public:
    static constexpr int kGrupoClientes = 3;

    TCadastroModulo(enlace::TDM& dm, TEditorModulo& editor) : m_dm(dm), m_editor(editor) {}

    // The opening fill, then the row's image (an existing row) or the
    // product's default programming (a new one), every page shown, the
    // result taken as saved.
    void Abre();
    bool ClienteSalvo() const;
    // "Salvar" is enabled: the image differs from the saved one outside the
    // device's identity, the row has no ID_PAINEL yet, or the name kept in the
    // database only differs from the row's.
    bool HaAlteracao() const;
    // The name, then the account, are required.
    std::optional<TRecusaModulo> ConfereGravacao() const;
    // Posts the row and reopens the client list; the database's message when
    // posting failed (the row stays as it was, nothing counts as saved).
    std::optional<QString> Grava();

private:
    QString nome() const { return m_editor.Texto(m_editor.Descricao().campoNome); }

    enlace::TDM& m_dm;
    TEditorModulo& m_editor;
};

}  // namespace programador
