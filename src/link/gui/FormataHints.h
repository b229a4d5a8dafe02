#pragma once

class QWidget;

namespace enlace {

// Every tool tip of the window's widgets (the window's own included) laid
// out as FormataHint says; widgets without one are left alone.
void FormataHints(QWidget* janela);

}  // namespace enlace
