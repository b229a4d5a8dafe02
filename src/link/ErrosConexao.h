#pragma once

#include <QString>

namespace enlace {

// How a link error is shown: a plain message, a warning titled with the
// program's title, or nothing.
enum class TCaixaErro { Nota, Aviso, Nenhuma };

// What a link error does besides its message.
enum class TEfeitoErro {
    Nenhum,
    Terminar147Antes,         // 8: the 147-block editors' link threads and pollers end first
    DesconectarTodos,         // 18: disconnect all, then free the 147-block editors' pollers
    FecharProgressoAntes,     // 22: close the progress (cancelled) and end the 147-block threads first
    FrenteEDesconectarTodos,  // 24: editors to the front, disconnect all, free the 147-block threads
    DesconectarSem70,         // 25: disconnect all but the 70-block editor, free the 147-block pollers
};

struct TErroConexao {
    int codigo;
    TCaixaErro caixa;
    QString texto;
    TEfeitoErro efeito;
    // Codes 18, 24 and 25 mark the link as failed.
    bool falhaLink() const;
};

// The row of a link error code; a code without a row is a warning
// "Falha na conexão: " followed by its number. Socket texts end with the number.
TErroConexao ErroConexao(int codigo);

}  // namespace enlace
