#pragma once

#include <QByteArray>

// A tagged reply of `tamanho` bytes: "KRV", the reply byte, `dados` (then 0x00
// up to the check byte) and the check byte that makes the XOR from the reply
// byte to the end 0.
inline QByteArray Resposta(quint8 respostaByte, const QByteArray& dados, int tamanho) {
    QByteArray r = QByteArray("KRV") + char(respostaByte) + dados;
    r.resize(tamanho - 1, '\0');
    char x = 0;
    for (int i = 3; i < r.size(); ++i) x ^= r[i];
    return r + x;
}
