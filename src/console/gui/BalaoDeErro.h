#pragma once

#include <QString>

class QWidget;

namespace console {

constexpr int DuracaoBalaoMs = 5000;

// Points the operator at the control in error: shows and focuses it (when it
// takes focus) and shows a balloon on it for 5 s, headed by the program's
// title.
void MostrarErroComBallonHint(QWidget* controle, const QString& mensagem);

}  // namespace console
