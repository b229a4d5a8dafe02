/*
 * Packs characters into nibbles and fits texts to fixed widths, without any state.
 */
#include "link/Digitos.h"

namespace enlace {

int NibbleDe(QChar caractere) {
    const char16_t c = caractere.unicode();
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0xF;
}

// An empty place fills its half with ones: '1' followed by the fill character gives 0x1F.
quint8 ParDeNibbles(QChar alto, QChar baixo) { return static_cast<quint8>(NibbleDe(alto) << 4 | NibbleDe(baixo)); }

QString FoneParaHex(const QString& fone) {
    QString hex = fone;
    // The letters chosen are those NibbleDe reads as 11, 12 and 13.
    hex.replace('*', 'B').replace('#', 'C').replace(',', 'D');
    return hex;
}

QString Ajusta(const QString& texto, int largura, QChar preenchimento) {
    return texto.left(largura).leftJustified(largura, preenchimento);
}

QString Sem(QString texto, QChar caractere) { return texto.remove(caractere); }

}  // namespace enlace
