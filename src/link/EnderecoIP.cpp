/*
 * Turns IPv4 text into four octets and moves them to and from a six-byte area of the image, with
 * the caller's table of places deciding which byte holds which octet.
 */
#include "link/EnderecoIP.h"

#include <QStringList>

namespace enlace {

std::optional<TOctetos> OctetosIPv4(const QString& endereco) {
    // Empty parts are kept, so "1.2..3" has four parts and fails at the number conversion.
    const QStringList partes = endereco.trimmed().split('.');
    if (partes.size() != 4) return std::nullopt;
    TOctetos octetos{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int v = partes[i].trimmed().toInt(&ok);
        if (!ok || v < 0 || v > 255) return std::nullopt;
        octetos[i] = static_cast<quint8>(v);
    }
    return octetos;
}

bool EscreveOctetos(TAreaImagem& imagem, int posicao, const QString& endereco, const TLugaresOctetos& lugares) {
    // The text is parsed before anything is written, so a bad address leaves the image as it was.
    const auto octetos = OctetosIPv4(endereco);
    if (!octetos) return false;
    imagem.confere(posicao, 6);
    for (int i = 0; i < 6; ++i) imagem.poe(posicao + i, 0);
    for (int i = 0; i < 4; ++i) imagem.poe(posicao + lugares[i], (*octetos)[i]);
    return true;
}

QString LeOctetos(const TAreaImagem& imagem, int posicao, const TLugaresOctetos& lugares) {
    QStringList partes;
    // The places are visited in octet order, which puts the text back as a.b.c.d whatever the
    // layout.
    for (int lugar : lugares) partes << QString::number(imagem.byte(posicao + lugar));
    return partes.join('.');
}

}  // namespace enlace
