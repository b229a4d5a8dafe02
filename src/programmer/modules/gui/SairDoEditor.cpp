/*
 * Gives the module editors a common way to leave and to refuse a value. The save button's enabled
 * state serves as the sign of unsaved changes, both before asking and after saving, so the salvar
 * passed in must refresh it before it returns.
 */
#include "programmer/modules/gui/SairDoEditor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "widgets/CaixaMensagem.h"
#include "widgets/TBalao.h"

namespace programador {

bool SairDoEditor(QWidget* janela, const QPushButton* botaoSalvar, const std::function<void()>& salvar) {
    if (!botaoSalvar->isEnabled()) return true;
    // Closing the question without choosing counts as Cancel, and the editor stays.
    const auto resposta =
        widgets::CaixaMensagem(QMessageBox::Question, kPerguntaSairEditor,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No, janela);
    if (resposta == QMessageBox::Cancel) return false;
    if (resposta == QMessageBox::No) return true;
    salvar();
    return !botaoSalvar->isEnabled();
}

void RecusaNoCampo(QTabWidget* paginas, int pagina, QWidget* campo, const QString& texto, int ms) {
    paginas->setCurrentIndex(pagina);
    // Without a widget the page still changes, but there is no beep or balloon.
    if (!campo) return;
    campo->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(campo)) edit->selectAll();
    QApplication::beep();
    widgets::TBalao::DaJanela(campo).mostra(campo, QApplication::applicationDisplayName(), texto, ms);
}

}  // namespace programador
