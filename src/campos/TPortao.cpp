/*
 * Decides whether gates are open: one gate needs its product, version and stored-product
 * conditions together, while a list needs just one open gate.
 */
#include "campos/TPortao.h"

#include <algorithm>

namespace campos {

bool TPortao::aberto(const TEstadoPortoes& estado) const {
    const bool produtoOk = produtos.empty() || std::ranges::find(produtos, estado.produto) != produtos.end();
    const bool versaoOk = estado.versao >= versaoMinima && estado.versao <= versaoMaxima;
    const bool armazenadoOk = !mesmoProdutoArmazenado || estado.produtoArmazenado == estado.produto;
    return produtoOk && versaoOk && armazenadoOk;
}

bool Aberto(std::span<const TPortao> portoes, const TEstadoPortoes& estado) {
    // The empty case is tested apart because any_of is false for an empty list.
    return portoes.empty() || std::ranges::any_of(portoes, [&](const TPortao& p) { return p.aberto(estado); });
}

}  // namespace campos
