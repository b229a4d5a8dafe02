#pragma once

#include <QList>
#include <QString>

#include "link/Caracteres.h"
#include "link/TAreaImagem.h"

namespace enlace {

// The field encodings of the 70-block panels, shared by the receiver and
// Ethernet-module images (64 blocks): pairs of bytes low part first, texts in
// three-byte order, times minute first (LeHoraBCD with horaPrimeiro
// false), IPv4 as a, 0, b, c, 0, d.

// Four hexadecimal digits in two bytes: the text left-padded with '0';
// byte + 0 holds characters 3-4, byte + 1 characters 1-2. With `vazioFF` an
// empty text is 0xFF 0xFF and the shown text drops every 'F' (PINs, ports);
// without it the digits are shown as stored (accounts, codes).
void EscreveHex4(TAreaImagem& imagem, int posicao, const QString& texto, bool vazioFF);
QString LeHex4(const TAreaImagem& imagem, int posicao, bool vazioFF);

// Password of 4 or 6 digits in three bytes: right-padded with 'F';
// byte + 0 digits 3-4, byte + 1 digits 1-2, byte + 2 digits 5-6. Shown cut at
// the first 'F'.
void EscreveSenha70(TAreaImagem& imagem, int posicao, const QString& texto);
QString LeSenha70(const TAreaImagem& imagem, int posicao);

// Phone of 16 digits (or 24 with `digitos` 24) in four groups of three bytes:
// group g holds digits 4g+3..4g+4, then 4g+1..4g+2, then 0xFF (24 digits:
// digits 17+2g..18+2g). '*' B, '#' C, ',' D; shown without fill characters.
void EscreveFone70(TAreaImagem& imagem, int posicao, const QString& fone, int digitos = 16);
QString LeFone70(const TAreaImagem& imagem, int posicao, int digitos = 16);

// Text of `largura` characters in three-byte order: within each group of
// three, characters 1, 2, 3 lie at + 1, + 0, + 2. Padded with 0xFF, cut to
// the width. Read without 0xFF, up to the first 0x00 unless `fim` says the
// width; a text runs on into the next block after a block's last byte.
void EscreveTexto70(TAreaImagem& imagem, int posicao, const QString& texto, int largura);
QString LeTexto70(const TAreaImagem& imagem, int posicao, int largura, EFimTexto fim = EFimTexto::PrimeiroZero);
// Byte index of character i of a three-byte-order text.
constexpr int PosicaoCaractere70(int posicao, int i) {
    constexpr int ordem[3] = {1, 0, 2};
    return posicao + (i / 3) * 3 + ordem[i % 3];
}

// Attribute word: three bytes, least significant first.
quint32 LeAtributo70(const TAreaImagem& imagem, int posicao);

// IPv4 a.b.c.d as a, 0, b, c, 0, d.
bool EscreveIP6(TAreaImagem& imagem, int posicao, const QString& endereco);
QString LeIP6(const TAreaImagem& imagem, int posicao);

}  // namespace enlace
