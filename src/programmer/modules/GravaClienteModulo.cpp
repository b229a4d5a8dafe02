/*
 * Splits a client save into two separately guarded steps, posting the row and reopening the list,
 * so a failed post still leaves the list reopened.
 */
#include "programmer/modules/GravaClienteModulo.h"

#include "data/TSessaoBD.h"
#include "link/TDM.h"

namespace programador {

std::optional<QString> GravaClienteModulo(enlace::TDM& dm, const std::function<void()>& gravado) {
    std::optional<QString> erro;
    try {
        dm.GravaRegistro();
        gravado();
    } catch (const dados::EErroBancoDados& e) {
        erro = e.erro().text();
    }
    if (dm.qryTelaInicial.SQL().isEmpty()) return erro;
    try {
        dm.ReabreDataSet(dm.qryTelaInicial);
    } catch (const dados::EErroBancoDados& e) {
        // The posting error is kept when both steps fail.
        if (!erro) erro = e.erro().text();
    }
    return erro;
}

}  // namespace programador
