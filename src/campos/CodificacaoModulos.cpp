/*
 * Stores digits, SMS phones, event codes and ports in the byte layouts of the module images, and
 * reads them back. The writers build the padded text or number first, have confere check the full
 * run, then store byte by byte, so a bad place throws before a partial write. 0xFF serves as
 * filler and as the mark of an empty field, which is why the digit and phone readers skip it.
 */
#include "campos/CodificacaoModulos.h"

#include <array>

#include "link/Digitos.h"

namespace campos {

namespace {

// Places of the four digits of an SMS event code within its six bytes.
constexpr std::array<int, 4> kLugaresEvento = {0, 2, 3, 5};

quint8 ValorDigito(QChar c) { return c.isDigit() ? static_cast<quint8>(c.digitValue()) : 0; }

}  // namespace

void EscreveDigitosPorByte(TAreaImagem& imagem, int posicao, const QString& texto, int largura) {
    // right() drops leading characters of a long text and the padding fills a short one: at width
    // 4, "12345" stores 2 3 4 5 and "7" stores 0 0 0 7, which reads back as "0007".
    const QString cheio = texto.right(largura).rightJustified(largura, '0');
    imagem.confere(posicao, largura);
    for (int i = 0; i < largura; ++i) imagem.poe(posicao + i, texto.isEmpty() ? 0xFF : ValorDigito(cheio[i]));
}

QString LeDigitosPorByte(const TAreaImagem& imagem, int posicao, int largura) {
    QString texto;
    for (int i = 0; i < largura; ++i) {
        const quint8 b = imagem.byte(posicao + i);
        if (b < 10) texto += QChar('0' + b);
    }
    return texto;
}

void EscreveFoneSMS(TAreaImagem& imagem, int posicao, const QString& fone) {
    // The loop indexes cheio up to 15, so the padded text must have 16 characters.
    const QByteArray cheio = enlace::Ajusta(fone, 16, 'F').toLatin1();
    imagem.confere(posicao, 24);
    for (int g = 0; g < 8; ++g) {
        imagem.poe(posicao + 3 * g, static_cast<quint8>(cheio[2 * g]));
        imagem.poe(posicao + 3 * g + 1, 0xFF);
        imagem.poe(posicao + 3 * g + 2, static_cast<quint8>(cheio[2 * g + 1]));
    }
}

QString LeFoneSMS(const TAreaImagem& imagem, int posicao) {
    // A blank module holds 0xFF (or 0x00) there: no character.
    QString fone;
    for (int g = 0; g < 8; ++g)
        for (int i : {0, 2})
            if (const quint8 b = imagem.byte(posicao + 3 * g + i); b != 0xFF && b != 0x00) fone += QChar(b);
    return enlace::Sem(fone, 'F');
}

void EscreveEventoSMS(TAreaImagem& imagem, int posicao, const QString& evento) {
    const QString cheio = evento.right(4).rightJustified(4, '0');
    imagem.confere(posicao, 6);
    // The filler goes in first and the digits then overwrite places 0, 2, 3 and 5: "123" becomes
    // 00 FF 01 02 FF 03.
    for (int i = 0; i < 6; ++i) imagem.poe(posicao + i, 0xFF);
    if (evento.isEmpty()) return;
    for (int i = 0; i < 4; ++i) imagem.poe(posicao + kLugaresEvento[i], ValorDigito(cheio[i]));
}

// The two filler bytes are not below 10, so reading six places yields just the four digits.
QString LeEventoSMS(const TAreaImagem& imagem, int posicao) { return LeDigitosPorByte(imagem, posicao, 6); }

bool EscrevePorta16(TAreaImagem& imagem, int posicao, const QString& porta) {
    bool ok = true;
    // An empty text skips the conversion and leaves ok true. 9009 is 0x2331 and is stored as 0x31
    // 0x23.
    const uint valor = porta.isEmpty() ? 0xFFFF : porta.toUInt(&ok);
    if (!ok || valor > 0xFFFF) return false;
    imagem.confere(posicao, 2);
    imagem.poe(posicao, static_cast<quint8>(valor & 0xFF));
    imagem.poe(posicao + 1, static_cast<quint8>(valor >> 8));
    return true;
}

QString LePorta16(const TAreaImagem& imagem, int posicao) {
    const int valor = imagem.byte(posicao) | imagem.byte(posicao + 1) << 8;
    return valor == 0xFFFF ? QString() : QString::number(valor);
}

}  // namespace campos
