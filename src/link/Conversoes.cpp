/*
 * Converts between the bytes of the image and the numbers and texts shown to the user, and holds
 * the version rules of the products. The functions keep no state and report bad input through
 * their return value, mostly as 0. The version functions belong together: VersaoParaTexto and
 * TextoParaVersao must stay each other's reverse, and both count a low nibble of 10 to 15 in
 * decimal.
 */
#include "link/Conversoes.h"

#include <initializer_list>
#include <utility>

namespace enlace {

namespace {

bool ehDigitoHex(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

bool somenteHex(const QString& texto) {
    for (QChar c : texto)
        if (!ehDigitoHex(c)) return false;
    return true;
}

// Highest known version byte per product.
quint8 versaoMaxima(int produto) {
    static const std::initializer_list<std::pair<int, quint8>> maximas = {
        {4, 0x1A},  {5, 0x39},   {6, 0x29},   {7, 0x19},   {8, 0x19},   {30, 0x1E},
        {43, 0x2E}, {160, 0x4F}, {161, 0x59}, {162, 0x59}, {163, 0x59},
    };
    for (const auto& [p, maxima] : maximas)
        if (p == produto) return maxima;
    // With 0 as the limit, a product not in the table accepts version 0 only.
    return 0x00;
}

}  // namespace

quint8 IntParaBCD(int valor) {
    // The remainder keeps the sign in C++, so 100 is added before the second one: -5 becomes 95,
    // then 0x95.
    const int v = ((valor % 100) + 100) % 100;
    return static_cast<quint8>((v / 10) << 4 | (v % 10));
}

int BCDParaInt(quint8 valor) { return (valor >> 4) * 10 + (valor & 0x0F); }

bool EhBCD(quint8 valor) { return (valor >> 4) <= 9 && (valor & 0x0F) <= 9; }

QString ByteParaFone(quint8 valor) {
    auto caractere = [](int nibble) -> QChar {
        if (nibble <= 9) return QChar('0' + nibble);
        switch (nibble) {
            case 0xB: return '*';
            case 0xC: return '#';
            case 0xD: return ',';
            default: return QChar(0xFF);
        }
    };
    return QString(caractere(valor >> 4)) + caractere(valor & 0x0F);
}

QString Hex2(quint8 valor) { return QString::number(valor, 16).rightJustified(2, '0').toUpper(); }

QString ByteParaHex(const QString& texto) {
    if (texto.isEmpty()) return {};
    return Hex2(static_cast<quint8>(texto.at(0).unicode() & 0xFF));
}

quint64 HexParaInteiro(const QString& texto) {
    // Sixteen digits fill the 64 bits exactly. The character test also refuses spaces, signs and a
    // 0x prefix.
    if (texto.isEmpty() || texto.size() > 16 || !somenteHex(texto)) return 0;
    return texto.toULongLong(nullptr, 16);
}

qint64 Potencia(qint64 base, int expoente) {
    // An exponent of 0 or below skips the loop and gives 1; the product is not checked for
    // overflow.
    qint64 resultado = 1;
    for (int i = 0; i < expoente; ++i) resultado *= base;
    return resultado;
}

quint8 VersaoEfetiva(quint8 versao, int produto) {
    if (versao != 0) return versao;
    if (produto == 160) return 0x40;
    if (produto >= 161 && produto <= 163) return 0x50;
    return versao;
}

QString VersaoParaTexto(quint8 versao, int produto) {
    versao = VersaoEfetiva(versao, produto);
    return QString::number(versao >> 4) + "." + QString::number(versao & 0x0F);
}

quint8 TextoParaVersao(const QString& texto) {
    const QString t = QString(texto).remove('.');
    if (!somenteHex(t)) return 0;
    if (t.size() == 2) return static_cast<quint8>(t.toUInt(nullptr, 16));
    if (t.size() == 3) {
        bool ok = false;
        // Three characters mean a minor of two decimal digits: "1.10" becomes "110", then 1 * 16 +
        // 10 = 0x1A. A letter in the last two makes the conversion fail.
        const int menor = t.mid(1).toInt(&ok, 10);
        if (!ok) return 0;
        const uint valor = t.left(1).toUInt(nullptr, 16) * 16 + menor;
        // "F.99" would be 240 + 99 = 339, which does not fit in a byte, so it gives 0.
        return valor <= 0xFF ? static_cast<quint8>(valor) : 0;
    }
    return 0;
}

bool VersaoCompativel(quint8 versao, int produto) {
    if (produto == 4 && versao == 0xFF) return true;
    // The raw byte is compared, not the effective version, so 0 passes for every product.
    return versao <= versaoMaxima(produto);
}

int ProdutoPadrao(int produto) { return produto == 0 ? 4 : produto; }

}  // namespace enlace
