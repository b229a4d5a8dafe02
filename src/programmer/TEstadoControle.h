#pragma once

#include <QMap>
#include <QString>
#include <optional>

namespace programador {

// What a monitor window shows on one named control; an empty member leaves
// that side of the control as it is.
struct TEstadoControle {
    std::optional<QString> figura;  // name of the state picture
    std::optional<QString> texto;   // caption
    std::optional<bool> visivel;
    std::optional<bool> habilitado;
    std::optional<int> altura;  // battery gauge: negative draws the bar upward
    std::optional<int> minimo;  // refresh track bar
};

// The state of a window's controls, by control name.
using TEstadoJanela = QMap<QString, TEstadoControle>;

// Two-digit number as the controls are named ("ImgZona07").
inline QString DoisDigitos(int n) { return QString::number(n).rightJustified(2, u'0'); }

}  // namespace programador
