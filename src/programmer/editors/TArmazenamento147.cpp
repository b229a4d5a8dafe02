/*
 * Decides whether the working image holds unsaved changes, looking at single bytes only when the
 * block runs are equal.
 */
#include "programmer/editors/TArmazenamento147.h"

#include <algorithm>

namespace programador {

using enlace::kBytesPorBloco;
using enlace::Posicao;

bool HaAlteracao(const TArmazenamento147& membro, const enlace::TImagem& trabalho, const enlace::TImagem& salva) {
    const bool blocos = std::ranges::any_of(membro.blocosComparados, [&](const TFaixaBlocos& f) {
        // Both ends of a run count: 2..4 covers the bytes from 2 * kBytesPorBloco up to, but not
        // including, 5 * kBytesPorBloco.
        const int de = f.de * kBytesPorBloco, ate = (f.ate + 1) * kBytesPorBloco;
        return !std::equal(trabalho.begin() + de, trabalho.begin() + ate, salva.begin() + de);
    });
    return blocos || std::ranges::any_of(membro.bytesComparados, [&](const TByteBloco& b) {
               const int p = Posicao(b.bloco, b.offset);
               return trabalho[p] != salva[p];
           });
}

}  // namespace programador
