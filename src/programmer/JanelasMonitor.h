#pragma once

#include <QList>
#include <optional>

namespace programador {

// The live monitor windows, one per panel family.
enum class TJanelaMonitor {
    Zentra20,    // the 70-block panels: 4, 5, 6, 30, 43
    Zentra32,    // 160
    Zentra20v3,  // 161, 163
    Zentra8v3,   // 162
};

// What a window has, as its status painter needs it.
struct TFatosJanela {
    int zonas;             // zone pictures and bypass boxes 1..zonas
    QList<int> particoes;  // partition numbers (9 is the electric fence)
    bool pgms;
    bool problemasZentra32;  // the wireless-sensor supervision and keypad-mains troubles
    int alturaAcimaDaFaixa;  // battery gauge height of a reading above its range
};

const TFatosJanela& FatosJanela(TJanelaMonitor janela);
// The window of a product; none for a product without a monitor.
std::optional<TJanelaMonitor> JanelaDoProduto(int produto);

}  // namespace programador
