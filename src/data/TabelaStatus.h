#pragma once

#include "data/TTabela.h"

namespace dados {

class TStatus;

// The columns of STATUS (one row).
enum class TColStatus {
    FALHA_COMUNICACAO,
    FALHA_INTERNET,
};

extern const TTabela<TStatus, TColStatus> TabelaStatus;

}  // namespace dados
