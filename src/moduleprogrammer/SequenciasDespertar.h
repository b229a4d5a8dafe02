#pragma once

#include <array>
#include <cstdint>

// The three wake-up sequences the programmer sends the T520 module over the
// serial cable, in rotation, until the module greets. Every byte has its high
// bit set. These values are this project's own; the simulated module of the
// tests answers the same ones.
namespace t520 {

using TSequenciaDespertar = std::array<std::uint8_t, 6>;

inline constexpr std::array<TSequenciaDespertar, 3> kSequenciasDespertar{{
    {0xAA, 0xD5, 0xAA, 0xD5, 0xC1, 0xC2},
    {0xAA, 0xD5, 0xAA, 0xD5, 0xC3, 0xC4},
    {0xAA, 0xD5, 0xAA, 0xD5, 0xC5, 0xC6},
}};

}  // namespace t520
