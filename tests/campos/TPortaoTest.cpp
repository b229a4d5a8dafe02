#include <gtest/gtest.h>

#include <array>

#include "campos/TPortao.h"

using namespace campos;

TEST(TPortao, ProdutoVersaoEProdutoArmazenado) {
    static constexpr std::array kProdutos = {5, 30, 43};
    // The 70-block version-2 options: version above 0x1F on products 5, 30
    // and 43, and only when the stored row is of the same product.
    static constexpr std::array kOpcoesV2 = {
        TPortao{.produtos = kProdutos, .versaoMinima = 0x20, .mesmoProdutoArmazenado = true}};
    EXPECT_TRUE(Aberto(kOpcoesV2, {43, 0x20, 43}));
    EXPECT_FALSE(Aberto(kOpcoesV2, {43, 0x20, 4})) << "a row stored under another product";
    EXPECT_FALSE(Aberto(kOpcoesV2, {43, 0x1F, 43}));
    EXPECT_FALSE(Aberto(kOpcoesV2, {4, 0x20, 4}));
    // Any of several conditions: (above 0x10 on 5 or 6) or (above 0x11 on 4).
    static constexpr std::array k5e6 = {5, 6};
    static constexpr std::array k4 = {4};
    static constexpr std::array kOu = {TPortao{.produtos = k5e6, .versaoMinima = 0x11},
                                       TPortao{.produtos = k4, .versaoMinima = 0x12}};
    EXPECT_TRUE(Aberto(kOu, {6, 0x11, 6}));
    EXPECT_FALSE(Aberto(kOu, {4, 0x11, 4}));
    EXPECT_TRUE(Aberto(kOu, {4, 0x12, 4}));
    EXPECT_TRUE(Aberto({}, {7, 0, 7})) << "no gate: always present";
}
