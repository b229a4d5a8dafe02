/*
 * Keeps the registered windows as plain pointers and finds them by kind. The list owns nothing, so
 * a window must be removed before it is destroyed, or a later search would follow a dangling
 * pointer.
 */
#include "programmer/TEditoresEnlace.h"

namespace programador {

using enlace::TJanela;

void TEditoresEnlace::Registra(IEditorEnlace& editor) {
    if (!m_editores.contains(&editor)) m_editores << &editor;
}

void TEditoresEnlace::Remove(IEditorEnlace& editor) { m_editores.removeAll(&editor); }

// When two windows of one kind are registered, the one registered first is returned.
IEditorEnlace* TEditoresEnlace::Editor(TJanela janela) const {
    for (IEditorEnlace* e : m_editores)
        if (e->Janela() == janela) return e;
    return nullptr;
}

IEditorEnlace* TEditoresEnlace::Visivel(TJanela janela) const {
    IEditorEnlace* e = Editor(janela);
    return e && e->Visivel() ? e : nullptr;
}

bool TEditoresEnlace::Editor147(TJanela j) {
    return j == TJanela::EditorZentra32 || j == TJanela::EditorV3 || j == TJanela::EditorEthernetV3;
}

bool TEditoresEnlace::EditorPainel(TJanela j) { return j == TJanela::Editor70 || Editor147(j); }

bool TEditoresEnlace::Monitor147(TJanela j) {
    return j == TJanela::MonitorZentra32 || j == TJanela::MonitorZentra20V3 || j == TJanela::MonitorZentra8V3;
}

}  // namespace programador
