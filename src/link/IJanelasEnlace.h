#pragma once

#include <QString>

#include "link/ErrosConexao.h"

namespace enlace {

// What the link errors and the progress close call in the programmer's
// windows. The windows implement it; the tests fake it.
class IJanelasEnlace {
public:
    virtual ~IJanelasEnlace() = default;

    // A modal message box (titled with the program's title for a warning).
    virtual void MostraMensagem(TCaixaErro caixa, const QString& texto) = 0;
    // Closes the progress window, its cancel flag set.
    virtual void CancelaProgresso() = 0;
    // Ends the open 147-block editors' link threads, status pollers, or both.
    virtual void TerminaEnlaces147(bool enlaces, bool pollers) = 0;
    // Disconnect all: the progress window cancelled, the relay timer off, the
    // 147-block editors' connect buttons pressed, and the 70-block editor's
    // poller and link ended and its button pressed unless `sem70`.
    virtual void DesconectaTodos(bool sem70) = 0;
    virtual void TrazEditoresParaFrente() = 0;
    // Disconnects every editor (the progress close's refusals).
    virtual void DesconectaEditores() = 0;
};

}  // namespace enlace
