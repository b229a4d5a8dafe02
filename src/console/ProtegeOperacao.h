#pragma once

#include <QString>
#include <exception>

#include "console/IMensagens.h"

namespace console {

// Runs an operation the operator started; a failure (a database error) is
// shown to the operator and answers false, and goes no further.
template <class Operacao>
bool ProtegeOperacao(IMensagens& mensagens, Operacao&& operacao) {
    try {
        operacao();
        return true;
    } catch (const std::exception& e) {
        mensagens.Erro(QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace console
