#pragma once

#include <QString>

class QWidget;

namespace programador {

inline constexpr int kDuracaoBalaoMs = 5000;

// A field the user must correct: focus on it, its text selected, a beep and
// a balloon with the text on it for five seconds, titled with the
// application's title.
void AvisaCampo(QWidget* campo, const QString& texto);

}  // namespace programador
