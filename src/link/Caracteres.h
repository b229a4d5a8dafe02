#pragma once

#include <QByteArray>
#include <QString>

#include "link/TAreaImagem.h"

namespace enlace {

// Texts of one byte a character, whatever order their bytes lie in: `lugar(i)`
// gives the byte index of character i.

// Writes `largura` places: the text's characters (cut to the width), then
// 0xFF in every place left.
template <typename Lugar>
void EscreveCaracteres(TAreaImagem& imagem, const QString& texto, int largura, Lugar lugar) {
    const QByteArray bytes = texto.left(largura).toLatin1();
    for (int i = 0; i < largura; ++i) imagem.confere(lugar(i), 1);
    for (int i = 0; i < largura; ++i) imagem.poe(lugar(i), i < bytes.size() ? static_cast<quint8>(bytes[i]) : 0xFF);
}

// Where a read text ends: at its first 0x00 (the fields the editors show and
// the columns saved from them), or only at its width (0x00 kept as a character).
enum class EFimTexto { PrimeiroZero, Largura };

// Reads `largura` places up to where the text ends, every 0xFF dropped.
template <typename Lugar>
QString LeCaracteres(const TAreaImagem& imagem, int largura, Lugar lugar, EFimTexto fim = EFimTexto::PrimeiroZero) {
    QString texto;
    for (int i = 0; i < largura; ++i) {
        const quint8 b = imagem.byte(lugar(i));
        if (b == 0x00 && fim == EFimTexto::PrimeiroZero) break;
        if (b != 0xFF) texto += QChar(b);
    }
    return texto;
}

}  // namespace enlace
