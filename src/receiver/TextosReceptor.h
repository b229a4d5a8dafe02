#pragma once

#include <QByteArray>
#include <QString>
#include <iterator>

namespace rx {

// Small text helpers of the receiver's message handling. Messages are 8-bit:
// positions count bytes from 1, as the wire formats do.

// What the receiver stores for a state or field that was not reported.
inline const QString TextoDesconhecido = QStringLiteral("?");
// The two answers of a yes-or-no state column.
inline const QString TextoSim = QStringLiteral("SIM");
inline const QString TextoNao = QString::fromUtf8("NÃO");

// Byte n (from 1) of a message whose length the caller has checked.
inline quint8 ByteEm(const QByteArray& dados, int posicao) { return static_cast<quint8>(dados[posicao - 1]); }

// Every byte as two upper-case hexadecimal digits, in order: 0x1A 0xFF give "1AFF".
inline QString BytesParaHex(const QByteArray& dados) { return QString::fromLatin1(dados.toHex().toUpper()); }
inline QString BytesParaHex(quint8 byte) { return BytesParaHex(QByteArray(1, char(byte))); }

// The carrier of an index of the carrier table (both protocols). An index
// outside the table has no carrier: "?", as for a device that reports none.
inline QString Operadora(int indice) {
    static const char* const operadoras[] = {"VIVO", "BRASIL TELECOM", "CLARO", "OI",
                                             "TIM",  "TELEMIG",        "NE",    "PERSONALIZADA"};
    return indice >= 0 && indice < int(std::size(operadoras)) ? QString::fromLatin1(operadoras[indice])
                                                              : TextoDesconhecido;
}

}  // namespace rx
