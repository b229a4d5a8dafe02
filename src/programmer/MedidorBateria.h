#pragma once

#include <QString>
#include <QtGlobal>

#include "programmer/JanelasMonitor.h"

namespace programador {

// The battery reading's range on a window, and whether the window shows it
// in percent or in volts.
struct TFaixaBateria {
    int lo;
    int hi;
    bool volts;
};

// `versao`: the device's version byte (the command line's when that is 0).
TFaixaBateria FaixaBateria(TJanelaMonitor janela, int produto, quint8 versao);

// What the battery gauge and its caption show.
struct TLeituraBateria {
    int altura;      // 2 empty, 2 - fill in range, the window's above-range height
    QString rotulo;  // the caption control: LblNivelBateria (percent) or lblTensaoBat (volts)
    QString texto;
};

// The reading r on a window, with the same reply's battery and mains trouble
// flags. Fill and percent are rounded to the nearest integer, a half to the
// even neighbour.
TLeituraBateria LeBateria(quint8 r, TJanelaMonitor janela, const TFaixaBateria& faixa, bool problemaBateria,
                          bool problemaRede);

// r / 14 as "#.#" with the decimal comma, followed by " V" (175: "12,5 V").
QString TextoTensao(quint8 r);

}  // namespace programador
