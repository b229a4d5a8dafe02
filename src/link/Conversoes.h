#pragma once

#include <QString>
#include <QtGlobal>

namespace enlace {

// The small conversions every editor and the link use on image bytes,
// versions and product codes.

// 0 to 99 as packed BCD (tens in the high nibble); other values are taken
// modulo 100.
quint8 IntParaBCD(int valor);
// High nibble * 10 + low nibble (no check: 0xFF gives 165).
int BCDParaInt(quint8 valor);
// True when both nibbles are decimal digits.
bool EhBCD(quint8 valor);

// Two characters, one per nibble, high first: 0-9 the digit, 0xB "*", 0xC
// "#", 0xD "," (pause), any other nibble the fill character 0xFF.
QString ByteParaFone(quint8 valor);
// The first character of a non-empty text as two upper-case hexadecimal digits.
QString ByteParaHex(const QString& texto);
// A byte as two upper-case hexadecimal digits.
QString Hex2(quint8 valor);
// Hexadecimal text (either case) to its value; 0 for an empty text, a text
// with any other character, or one longer than 16 digits.
quint64 HexParaInteiro(const QString& texto);
qint64 Potencia(qint64 base, int expoente);

// Version byte as text: high nibble in decimal, ".", low nibble in decimal
// (0x1A: "1.10"). A byte of 0 counts as 0x40 for product 160 and as 0x50 for
// products 161 to 163.
QString VersaoParaTexto(quint8 versao, int produto);
// The version a byte stands for: 0 counts as 0x40 for product 160 and as 0x50
// for products 161 to 163; any other byte is itself.
quint8 VersaoEfetiva(quint8 versao, int produto);
// The reverse: "." removed; two characters are two hexadecimal digits ("2.9":
// 0x29); three are the first digit * 16 plus the last two read in decimal
// ("1.10": 0x1A); anything else, or a character outside 0-9, A-F, a-f, gives 0.
quint8 TextoParaVersao(const QString& texto);
// True when the programmer knows the firmware: the version byte is not above
// the product's highest (0xFF is also accepted for product 4).
bool VersaoCompativel(quint8 versao, int produto);
// A product code of 0 becomes 4.
int ProdutoPadrao(int produto);

// The 147-block panels.
constexpr bool EhPainel147(int produto) { return produto >= 160 && produto <= 163; }
// The products whose image is 70 blocks of a panel: 4, 5, 6, 30 and 43.
constexpr bool EhProduto70Blocos(int produto) {
    return produto == 4 || produto == 5 || produto == 6 || produto == 30 || produto == 43;
}
// The panels the programmer treats as 70-block ones: every product but the receiver (7), the T520
// Ethernet module (8) and the 147-block panels.
constexpr bool EhPainel70(int produto) { return produto != 7 && produto != 8 && !EhPainel147(produto); }

}  // namespace enlace
