#pragma once

#include <QList>

#include "programmer/IEditorEnlace.h"

namespace programador {

// The editor and monitor windows that exist, as the link sees them; each
// window registers while it exists. The kinds of window the link's rules name.
class TEditoresEnlace {
public:
    void Registra(IEditorEnlace& editor);
    void Remove(IEditorEnlace& editor);

    // The window of that kind, or none.
    IEditorEnlace* Editor(enlace::TJanela janela) const;
    // That window exists and shows.
    IEditorEnlace* Visivel(enlace::TJanela janela) const;
    const QList<IEditorEnlace*>& Todos() const { return m_editores; }

    // The 147-block panels' editors (Zentra 32, Zentra 20/8 3.0, Zentra 20 Ethernet 3.0).
    static bool Editor147(enlace::TJanela janela);
    // Those and the 70-block panels' editor.
    static bool EditorPainel(enlace::TJanela janela);
    // The 147-block panels' monitors.
    static bool Monitor147(enlace::TJanela janela);

private:
    QList<IEditorEnlace*> m_editores;
};

}  // namespace programador
