/*
 * Converts single panel fields between their displayed text and their bytes in a TAreaImagem. The
 * hexadecimal writers bring the text to a fixed number of digits, call confere for the whole field
 * before the first poe, and then place the pairs in stored order. The readers rejoin the pairs in
 * display order and, where the field calls for it, remove the fill. Texts and IPv4 addresses go to
 * shared routines that are told only where each byte lies.
 */
#include "link/Codificacao70.h"

#include "link/Conversoes.h"
#include "link/Digitos.h"
#include "link/EnderecoIP.h"

namespace enlace {

namespace {

constexpr TLugaresOctetos kOctetos70 = {0, 2, 3, 5};

quint8 ParHex(const QString& texto, int inicio) { return static_cast<quint8>(HexParaInteiro(texto.mid(inicio, 2))); }

// The test for -1 keeps a text without any 'F' whole; "1234FF" becomes "1234".
QString AteF(const QString& texto) { return texto.left(texto.indexOf('F') < 0 ? texto.size() : texto.indexOf('F')); }

}  // namespace

void EscreveHex4(TAreaImagem& imagem, int posicao, const QString& texto, bool vazioFF) {
    // Only the last four characters count, so "12345" is stored as "2345". A text of "80" becomes
    // "0080", which is stored as 0x80, 0x00.
    const QString cheio = texto.isEmpty() && vazioFF ? QStringLiteral("FFFF") : texto.right(4).rightJustified(4, '0');
    imagem.confere(posicao, 2);
    imagem.poe(posicao, ParHex(cheio, 2));
    imagem.poe(posicao + 1, ParHex(cheio, 0));
}

QString LeHex4(const TAreaImagem& imagem, int posicao, bool vazioFF) {
    const QString texto = Hex2(imagem.byte(posicao + 1)) + Hex2(imagem.byte(posicao));
    return vazioFF ? Sem(texto, 'F') : texto;
}

void EscreveSenha70(TAreaImagem& imagem, int posicao, const QString& texto) {
    // "1234" becomes "1234FF" and is stored as 0x34, 0x12, 0xFF.
    const QString cheio = Ajusta(texto, 6, 'F');
    imagem.confere(posicao, 3);
    imagem.poe(posicao, ParHex(cheio, 2));
    imagem.poe(posicao + 1, ParHex(cheio, 0));
    imagem.poe(posicao + 2, ParHex(cheio, 4));
}

QString LeSenha70(const TAreaImagem& imagem, int posicao) {
    return AteF(Hex2(imagem.byte(posicao + 1)) + Hex2(imagem.byte(posicao)) + Hex2(imagem.byte(posicao + 2)));
}

void EscreveFone70(TAreaImagem& imagem, int posicao, const QString& fone, int digitos) {
    const QString hex = Ajusta(FoneParaHex(fone), digitos, 'F');
    imagem.confere(posicao, 12);
    for (int g = 0; g < 4; ++g) {
        // For digits "1234567890123456", group 1 holds "5678" and is stored as 0x78, 0x56, 0xFF.
        imagem.poe(posicao + 3 * g, ParHex(hex, 4 * g + 2));
        imagem.poe(posicao + 3 * g + 1, ParHex(hex, 4 * g));
        imagem.poe(posicao + 3 * g + 2, digitos > 16 ? ParHex(hex, 16 + 2 * g) : 0xFF);
    }
}

QString LeFone70(const TAreaImagem& imagem, int posicao, int digitos) {
    QString fone;
    for (int g = 0; g < 4; ++g)
        fone += ByteParaFone(imagem.byte(posicao + 3 * g + 1)) + ByteParaFone(imagem.byte(posicao + 3 * g));
    // Digits 17 to 24 lie in the third bytes of the groups, so they need a second pass after the
    // first sixteen have been read.
    if (digitos > 16)
        for (int g = 0; g < 4; ++g) fone += ByteParaFone(imagem.byte(posicao + 3 * g + 2));
    return Sem(fone, QChar(kCaractereVazio));
}

void EscreveTexto70(TAreaImagem& imagem, int posicao, const QString& texto, int largura) {
    EscreveCaracteres(imagem, texto, largura, [posicao](int i) { return PosicaoCaractere70(posicao, i); });
}

QString LeTexto70(const TAreaImagem& imagem, int posicao, int largura, EFimTexto fim) {
    return LeCaracteres(
        imagem, largura, [posicao](int i) { return PosicaoCaractere70(posicao, i); }, fim);
}

quint32 LeAtributo70(const TAreaImagem& imagem, int posicao) {
    imagem.confere(posicao, 3);
    // The bytes 0x01, 0x02, 0x03 give 0x030201.
    return imagem.byte(posicao) | imagem.byte(posicao + 1) << 8 | static_cast<quint32>(imagem.byte(posicao + 2)) << 16;
}

bool EscreveIP6(TAreaImagem& imagem, int posicao, const QString& endereco) {
    return EscreveOctetos(imagem, posicao, endereco, kOctetos70);
}

QString LeIP6(const TAreaImagem& imagem, int posicao) { return LeOctetos(imagem, posicao, kOctetos70); }

}  // namespace enlace
