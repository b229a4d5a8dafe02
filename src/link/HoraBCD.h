#pragma once

#include <QTime>
#include <optional>

#include "link/TAreaImagem.h"

namespace enlace {

// Time of day in two packed-decimal bytes at `posicao`; `horaPrimeiro` says
// which comes first (the 147-block family hour first, the 70-block family
// minute first). A byte that is not packed decimal, or a time that cannot
// exist (hour past 23, minute past 59), gives no time.
std::optional<QTime> LeHoraBCD(const TAreaImagem& imagem, int posicao, bool horaPrimeiro);

}  // namespace enlace
