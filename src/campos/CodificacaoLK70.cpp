/*
 * Packs typed text into the dialer image's bytes and turns those bytes back into text. Each writer
 * has confere check its whole run before the first poe, so a place outside the image throws with
 * nothing changed. The phone writer judges the number even before that and reports a refusal as
 * false.
 */
#include "campos/CodificacaoLK70.h"

#include "link/Conversoes.h"

namespace campos {

namespace {

constexpr int kBytesFone = 8;

int NibbleFone(QChar c) {
    switch (c.unicode()) {
        case '*': return 0xA;
        case '#': return 0xC;
        case ',': return 0xD;
        default: return c.isDigit() ? c.digitValue() : 0xF;
    }
}

QString CaractereFone(int nibble) {
    switch (nibble) {
        case 0xA: return QStringLiteral("*");
        case 0xC: return QStringLiteral("#");
        case 0xD: return QStringLiteral(",");
        default: return QString::number(nibble, 16).toUpper();
    }
}

// '*' and '#' may only open the number (position 1 or 2).
bool SinaisNoInicio(const QString& fone) {
    // indexOf gives -1 for an absent sign, which passes just as indexes 0 and 1 do.
    for (QChar sinal : {QChar('*'), QChar('#')})
        if (fone.indexOf(sinal) > 1) return false;
    return true;
}

}  // namespace

void EscreveParLK70(TAreaImagem& imagem, int posicao, const QString& texto) {
    imagem.confere(posicao, 2);
    for (int i = 0; i < 2; ++i) {
        // "1234" gives the parts "12" and "34"; "12" alone leaves the second part empty, so only
        // the first byte is written.
        const QString parte = texto.mid(2 * i, 2);
        if (!parte.isEmpty()) imagem.poe(posicao + i, static_cast<quint8>(enlace::HexParaInteiro(parte)));
    }
}

QString LeParLK70(const TAreaImagem& imagem, int posicao) {
    return enlace::Hex2(imagem.byte(posicao)) + enlace::Hex2(imagem.byte(posicao + 1));
}

bool EscreveFoneLK70(TAreaImagem& imagem, int posicao, const QString& fone) {
    if (fone.size() > 2 * kBytesFone || !SinaisNoInicio(fone)) return false;
    imagem.confere(posicao, kBytesFone);
    for (int i = 0; i < kBytesFone; ++i) {
        // Places past the end of the number take 0xF: "12345" becomes 0x12 0x34 0x5F and five
        // bytes of 0xFF.
        const int alto = 2 * i < fone.size() ? NibbleFone(fone[2 * i]) : 0xF;
        const int baixo = 2 * i + 1 < fone.size() ? NibbleFone(fone[2 * i + 1]) : 0xF;
        imagem.poe(posicao + i, static_cast<quint8>(alto << 4 | baixo));
    }
    return true;
}

QString LeFoneLK70(const TAreaImagem& imagem, int posicao) {
    QString fone;
    for (int i = 0; i < kBytesFone; ++i) {
        const quint8 b = imagem.byte(posicao + i);
        // Two filler nibbles add no character; a filler in the low nibble alone marks an odd
        // length, so 0x5F gives just "5".
        if (b == 0xFF) continue;
        fone += CaractereFone(b >> 4);
        if ((b & 0x0F) != 0xF) fone += CaractereFone(b & 0x0F);
    }
    return fone;
}

}  // namespace campos
