#pragma once

#include <QString>
#include <functional>

class QPushButton;
class QTabWidget;
class QWidget;

namespace programador {

inline const QString kPerguntaSairEditor = QStringLiteral("Deseja salvar antes de sair?");

// "Sair" of a module editor while its "Salvar" is enabled: asks to save
// first (Yes, No, Cancel; No the default). False when the editor stays:
// Cancel, or Yes with a save that was refused or failed ("Salvar" still
// enabled after `salvar`).
bool SairDoEditor(QWidget* janela, const QPushButton* botaoSalvar, const std::function<void()>& salvar);

// A module editor's refusal: its page shown, the field focused with its
// text selected, a beep and the balloon titled with the application's title.
void RecusaNoCampo(QTabWidget* paginas, int pagina, QWidget* campo, const QString& texto, int ms);

}  // namespace programador
