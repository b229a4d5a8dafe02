/*
 * Computes where zone names and LCD messages lie, as block * 256 + offset tags.
 */
#include "link/NomesZonas.h"

#include "link/Imagem.h"

namespace enlace {

namespace {

constexpr int tagDaPosicao(int posicao) { return (posicao / kBytesPorBloco) * 256 + posicao % kBytesPorBloco; }

bool layoutV11(quint8 versao, int produto) {
    return versao > 0x10 || produto == 5 || produto == 6 || produto == 30 || produto == 43;
}

}  // namespace

std::optional<TLugarTexto> LugarNomeZona(int zona, quint8 versao, int produto) {
    static constexpr int kPrimeiras[] = {2 * 256 + 12, 2 * 256 + 21, 3 * 256 + 6, 3 * 256 + 15};
    if (zona < 1 || zona > 20 || !layoutV11(versao, produto)) return std::nullopt;
    if (zona <= 4) return TLugarTexto{kPrimeiras[zona - 1], 9};
    // The position is counted in plain bytes, then split, so a name's start carries into the next
    // block: zone 7 begins 9 * 2 = 18 bytes after 56/0.
    return TLugarTexto{tagDaPosicao(56 * kBytesPorBloco + 9 * (zona - 5)), 9};
}

std::optional<TLugarTexto> LugarMensagemLcd(int mensagem) {
    if (mensagem < 1 || mensagem > 2) return std::nullopt;
    return TLugarTexto{41 * 256 + (mensagem == 1 ? 0 : 18), 16};
}

}  // namespace enlace
