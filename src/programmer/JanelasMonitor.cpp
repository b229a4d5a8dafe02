/*
 * Picks the monitor window of a product and gives the fixed facts of each window, which the
 * painters use to decide what controls to fill.
 */
#include "programmer/JanelasMonitor.h"

#include "link/Conversoes.h"

namespace programador {

// The records are static, so a caller may keep the reference. The Zentra8v3 record also serves as
// the fallback for a value outside the enumeration.
const TFatosJanela& FatosJanela(TJanelaMonitor janela) {
    static const TFatosJanela kZentra20{20, {1, 2}, true, false, -69};
    static const TFatosJanela kZentra32{32, {1, 2, 3, 4, 9}, true, true, -73};
    static const TFatosJanela kZentra20v3{22, {1, 2, 9}, true, false, -73};
    static const TFatosJanela kZentra8v3{12, {1, 2}, false, false, -73};
    switch (janela) {
        case TJanelaMonitor::Zentra20: return kZentra20;
        case TJanelaMonitor::Zentra32: return kZentra32;
        case TJanelaMonitor::Zentra20v3: return kZentra20v3;
        case TJanelaMonitor::Zentra8v3: break;
    }
    return kZentra8v3;
}

std::optional<TJanelaMonitor> JanelaDoProduto(int produto) {
    switch (produto) {
        case 160: return TJanelaMonitor::Zentra32;
        case 161:
        case 163: return TJanelaMonitor::Zentra20v3;
        case 162: return TJanelaMonitor::Zentra8v3;
        default: break;
    }
    // Asked only once 160-163 are ruled out; a product in neither group has no monitor.
    if (enlace::EhProduto70Blocos(produto)) return TJanelaMonitor::Zentra20;
    return std::nullopt;
}

}  // namespace programador
