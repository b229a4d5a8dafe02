#pragma once

#include "link/IJanelasEnlace.h"

namespace enlace {

// Shows link errors one at a time: while one message is showing, further
// errors are neither shown nor acted on, and the progress window stays down.
// The message's modal loop keeps the link's timers running.
class TExibicaoErros {
public:
    explicit TExibicaoErros(IJanelasEnlace& janelas) : m_janelas(janelas) {}

    void MostraErroConexao(int codigo);
    // A failure the error table has no row for (a refused certificate): a
    // warning with its own text, under the same one-at-a-time rule.
    void MostraFalha(const QString& texto);

    bool ErroExibido() const { return m_erroExibido; }
    // Set by codes 18, 24 and 25; cleared when a block read or a learn list starts.
    bool FalhaLink = false;

private:
    IJanelasEnlace& m_janelas;
    bool m_erroExibido = false;
};

}  // namespace enlace
