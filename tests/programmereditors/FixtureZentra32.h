#pragma once

#include <array>
#include <initializer_list>
#include <utility>

#include "link/Imagem.h"
#include "sim/SimPainelProgramacao.h"

// A panel image written from the editor's documented addresses: every text
// empty (0xFF), times and addresses valid, the zone records with one
// sensitivity bit, and a few sample values.
inline void Fixture(sim::SimPainelProgramacao::Modo, std::array<quint8, 147 * 24>& img) {
    img.fill(0xFF);
    auto poe = [&](int bloco, int offset, std::initializer_list<int> bytes) {
        int p = enlace::Posicao(bloco, offset);
        for (int b : bytes) img[p++] = quint8(b);
    };
    auto texto = [&](int bloco, int offset, const char* t) {
        int p = enlace::Posicao(bloco, offset);
        for (; *t; ++t) img[p++] = quint8(*t);
    };
    for (auto [b, o] : {std::pair{20, 0},
                        {20, 9},
                        {20, 12},
                        {20, 15},
                        {22, 0},
                        {20, 18},
                        {22, 3},
                        {22, 6},
                        {22, 9},
                        {21, 0},
                        {21, 3},
                        {21, 6},
                        {21, 9},
                        {21, 12},
                        {21, 15},
                        {21, 18},
                        {21, 21}})
        poe(b, o, {0x00, 0x00});
    for (int o : {0, 6, 12, 18}) poe(13, o, {0, 10, 0, 0, 0, 1});
    for (int n = 1; n <= 32; ++n) img[1536 + 6 * (n - 1)] = 0x08;  // minimum sensitivity
    poe(12, 17, {5});                                              // rings
    poe(62, 0, {0x00});
    // The bytes of the identity block that no field covers travel from the
    // image the editor opened with (zeros here) whenever block 62 is written.
    poe(62, 2, {0x00});
    poe(62, 18, {0x00, 0x00});
    poe(63, 14, {0x35});
    // Samples, one or more a page.
    texto(30, 0, "LOJA");
    poe(25, 0, {0x12, 0x34});
    poe(64, 2, {0x15});  // zone 01 "Ronda"
    texto(48, 9, "JOAO");
    poe(18, 2, {45});
    poe(20, 9, {0x07, 0x45});
    poe(17, 0, {0x0B, 0x1D, 0xCF});
    poe(13, 0, {0, 192, 168, 0, 1, 10});
    poe(60, 1, {0x07});
    poe(60, 5, {30});
    poe(23, 14, {5});
}
