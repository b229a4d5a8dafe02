#include "link/FormataHint.h"

namespace enlace {

namespace {
constexpr int kLargura = 50;
}

QString FormataHint(const QString& hint) {
    QString texto = hint;
    qsizetype quebra = 0;  // where the current line starts
    for (qsizetype marca = kLargura; marca < texto.size() && texto.size() - quebra > kLargura; marca += kLargura) {
        const qsizetype branco = texto.indexOf(u' ', std::max(marca, quebra));
        if (branco < 0) break;
        texto[branco] = u'\n';
        quebra = branco + 1;
        while (marca + kLargura <= quebra) marca += kLargura;  // a long word ran past the next mark
    }
    if (!texto.endsWith(u'.') && !texto.endsWith(u'!') && !texto.endsWith(u'?')) texto += u'.';
    return texto;
}

}  // namespace enlace
