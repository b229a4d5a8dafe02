#pragma once

#include <QFlags>
#include <QString>

namespace enlace {

enum class TOpcaoSubstituicao {
    Todas = 0x1,        // every occurrence, not only the first
    IgnoraCaixa = 0x2,  // compared without regard to case
};
Q_DECLARE_FLAGS(TOpcoesSubstituicao, TOpcaoSubstituicao)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOpcoesSubstituicao)

// `texto` with the first (or every) occurrence of `padrao` replaced; an empty
// pattern replaces nothing.
QString SubstituiTexto(const QString& texto, const QString& padrao, const QString& substituto,
                       TOpcoesSubstituicao opcoes = {});

}  // namespace enlace
