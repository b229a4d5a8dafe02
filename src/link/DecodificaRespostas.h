#pragma once

#include <QByteArray>
#include <array>
#include <optional>
#include <vector>

#include "link/ConfereResposta.h"
#include "link/RegistrosLidos.h"

namespace enlace {

// Decoders of the replies whose data the link takes apart. Each reads a reply
// only after its tag, length and check byte passed for its command (none
// otherwise); records are read in order and stop at the end marker (0xFF in a
// record's first byte).

template <class Registro>
struct TLista {
    std::vector<Registro> registros;
    bool fim = false;  // an end marker was met: the device has no more
};

std::optional<TLista<TDadosSensor>> DecodificaSensores(const QByteArray& resposta);     // 0x82
std::optional<TLista<TDadosControle>> DecodificaControles(const QByteArray& resposta);  // 0x85
std::optional<TLista<TDadosTeclado>> DecodificaTeclados(const QByteArray& resposta);    // 0xA1
// 0xE3: fim only when the first record is the marker (the buffer has no more
// events); a marker in a later record ends this package.
std::optional<TLista<TDadosEventoBuffer>> DecodificaEventos(const QByteArray& resposta);  // 0xE3

// 0xE2: the four 6-byte records of a 70-block panel's events package; fim
// when one of them is all 0xFF.
struct TPacoteBuffer {
    std::array<QByteArray, 4> registros;
    bool fim = false;
};
std::optional<TPacoteBuffer> DecodificaPacoteBuffer(const QByteArray& resposta);

// 0x88: block n and block n + 1.
struct TBlocosLidos {
    int bloco = 0;
    QByteArray primeiro, segundo;
};
std::optional<TBlocosLidos> DecodificaBlocos(const QByteArray& resposta, TContextoResposta contexto = {});

}  // namespace enlace
