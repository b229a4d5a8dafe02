/*
 * Turns identity bytes into display text, stores and reads the wireless serial, and picks the best
 * radio channel. Both serial readers share Palavra32, whose byte order EscreveSerialSemFio
 * mirrors.
 */
#include "campos/Identidade.h"

#include <QStringList>
#include <limits>

#include "link/Conversoes.h"

namespace campos {

namespace {

quint32 Palavra32(const TAreaImagem& imagem, int posicao) {
    quint32 valor = 0;
    // Each step moves the earlier bytes up by eight bits: 00 01 E2 40 gives 0x0001E240, or 123456.
    for (int i = 0; i < 4; ++i) valor = valor << 8 | imagem.byte(posicao + i);
    return valor;
}

}  // namespace

QString LeIMEI(const TAreaImagem& imagem, const QList<int>& posicoes) {
    QString imei;
    // The order of the list sets the order of the characters, so the bytes need not be adjacent.
    for (int p : posicoes) {
        const quint8 b = imagem.byte(p);
        if (b != 0x00 && b != 0xFF) imei += QChar(b);
    }
    return imei;
}

QString LeMAC(const TAreaImagem& imagem, const QList<int>& posicoes) {
    QStringList partes;
    for (int p : posicoes) partes << enlace::Hex2(imagem.byte(p));
    return partes.join(QStringLiteral(" - "));
}

QString LeSerie(const TAreaImagem& imagem, int posicao) {
    const quint32 valor = Palavra32(imagem, posicao);
    if (valor == 0xFFFFFFFFu) return QStringLiteral("Sem Serial");
    return QString::number(valor);
}

QString LeVersao(const TAreaImagem& imagem, int posicao, int produto) {
    return enlace::VersaoParaTexto(imagem.byte(posicao), produto);
}

bool EscreveSerialSemFio(TAreaImagem& imagem, int posicao, const QString& serial) {
    bool ok = false;
    const qulonglong valor = serial.toULongLong(&ok);
    // Parsing into 64 bits first lets a number above 4294967295 be seen and refused before the
    // image is touched.
    if (!ok || valor > std::numeric_limits<quint32>::max()) return false;
    imagem.confere(posicao, 4);
    // The shifts run 24, 16, 8, 0, so the top byte lands at posicao.
    for (int i = 0; i < 4; ++i) imagem.poe(posicao + i, static_cast<quint8>(valor >> (8 * (3 - i))));
    return true;
}

// Four 0xFF bytes have no special text here, unlike in LeSerie: they show as 4294967295.
QString LeSerialSemFio(const TAreaImagem& imagem, int posicao) { return QString::number(Palavra32(imagem, posicao)); }

QList<int> LeQualidadeCanais(const TAreaImagem& imagem, int posicao, int quantidade) {
    QList<int> qualidades;
    for (int i = 0; i < quantidade; ++i) qualidades << imagem.byte(posicao + i);
    return qualidades;
}

int MelhorCanal(const QList<int>& qualidades) {
    int melhor = 0;
    // A tie keeps the earlier channel: 10, 30, 30 gives 1. An empty list also gives 0, so check
    // the size first where that matters.
    for (int i = 1; i < qualidades.size(); ++i)
        if (qualidades[i] > qualidades[melhor]) melhor = i;
    return melhor;
}

}  // namespace campos
