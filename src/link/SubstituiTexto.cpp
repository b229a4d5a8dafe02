/*
 * Replaces text in a copy, moving past each replacement so that a substitute containing the
 * pattern cannot loop.
 */
#include "link/SubstituiTexto.h"

namespace enlace {

QString SubstituiTexto(const QString& texto, const QString& padrao, const QString& substituto,
                       TOpcoesSubstituicao opcoes) {
    // indexOf finds an empty pattern at any position, so with Todas the loop would never end.
    if (padrao.isEmpty()) return texto;
    const Qt::CaseSensitivity caixa =
        opcoes.testFlag(TOpcaoSubstituicao::IgnoraCaixa) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString resultado = texto;
    qsizetype de = 0;
    while ((de = resultado.indexOf(padrao, de, caixa)) >= 0) {
        resultado.replace(de, padrao.size(), substituto);
        de += substituto.size();  // the replacement itself is never searched again
        if (!opcoes.testFlag(TOpcaoSubstituicao::Todas)) break;
    }
    return resultado;
}

}  // namespace enlace
