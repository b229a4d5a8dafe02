#pragma once

#include <array>

#include "link/Imagem.h"
#include "link/TEstadoProgramacao.h"

namespace enlace {

// A module editor's 64-block image (the receiver's, the T520 Ethernet's).
inline constexpr int kTamanhoMatrizModulo = kBlocosModulo * kBytesPorBloco;  // 1536
using TMatrizModulo = std::array<quint8, kTamanhoMatrizModulo>;

// What a module editor and its block link share: the working image, the copy
// of the last save, what the device is known to hold, and per block whether
// it counts as received (the editor presets these; "Enviar tudo" waits for all
// 64) and whether it was received or written in the link now up (only such a
// block may be left out of a write as unchanged).
struct TImagensModulo {
    TMatrizModulo Matriz{};
    TMatrizModulo MatrizSalva{};
    TMatrizModulo MatrizDispositivo{};
    std::array<quint8, kBlocosModulo> BlocosRecebidos{};
    std::array<bool, kBlocosModulo> ConhecidosNoEnlace{};
};

}  // namespace enlace
