#pragma once

#include <QByteArray>
#include <initializer_list>
#include <utility>

// Status replies for the tests: "KRV", the command byte 0x36, zeros, and the
// given bytes at their offsets (the check byte is not computed: the decoders
// take replies the link has already checked).
inline QByteArray RespostaStatus(int tamanho, std::initializer_list<std::pair<int, quint8>> bytes = {}) {
    QByteArray r(tamanho, '\0');
    r.replace(0, 4, QByteArray("KRV\x36", 4));
    for (const auto& [posicao, valor] : bytes) r[posicao] = char(valor);
    return r;
}
