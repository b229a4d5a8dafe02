#pragma once

#include <array>

#include "campos/TPortao.h"

namespace programador::portoes70 {

// The gates of the 70-block editor's layouts, by product and version.

inline constexpr std::array kProduto4 = {4};
inline constexpr std::array kProduto5 = {5};
inline constexpr std::array kLayout11Sempre = {5, 6, 30, 43};
inline constexpr std::array kComOpcoesV2 = {5, 30, 43};
inline constexpr std::array kSemOpcoesV2 = {4, 6};
inline constexpr std::array kVinteZonas = {4, 5, 6};
inline constexpr std::array kComWiFi = {30, 43};

// Layout 1.0: product 4 up to version 0x10; layout 1.1: product 4 above it
// and the other products.
inline constexpr std::array kLayout10 = {campos::TPortao{.produtos = kProduto4, .versaoMaxima = 0x10}};
inline constexpr std::array kLayout11 = {campos::TPortao{.produtos = kProduto4, .versaoMinima = 0x11},
                                         campos::TPortao{.produtos = kLayout11Sempre}};
// The version-2 options: products 5, 30 and 43 above version 0x1F, edited
// as their own product.
inline constexpr std::array kOpcoesV2 = {
    campos::TPortao{.produtos = kComOpcoesV2, .versaoMinima = 0x20, .mesmoProdutoArmazenado = true}};
inline constexpr std::array kSemV2 = {campos::TPortao{.produtos = kSemOpcoesV2},
                                      campos::TPortao{.produtos = kComOpcoesV2, .versaoMaxima = 0x1F}};
inline constexpr std::array kWeb = {campos::TPortao{.produtos = kProduto5, .versaoMinima = 0x30}};
// Zones 13-20 and users 48-95 exist on the 20-zone panels only.
inline constexpr std::array kVinteZonasSo = {campos::TPortao{.produtos = kVinteZonas}};
inline constexpr std::array kWiFi = {campos::TPortao{.produtos = kComWiFi}};

}  // namespace programador::portoes70
