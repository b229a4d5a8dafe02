/*
 * Passes the operator's messages on to the widgets' message boxes and turns the button pressed
 * into a bool.
 */
#include "console/gui/TMensagensCaixa.h"

#include "widgets/CaixaMensagem.h"

namespace console {

bool TMensagensCaixa::DialogosAutomaticos() { return widgets::DialogosAutomaticos(); }

void TMensagensCaixa::Erro(const QString& texto) { widgets::MensagemErro(texto); }

bool TMensagensCaixa::Pergunta(const QString& texto) {
    // Yes is the default button; an answer other than Yes counts as no.
    return widgets::CaixaMensagem(QMessageBox::Question, texto, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

void TMensagensCaixa::Aviso(const QString& texto) { widgets::MensagemAviso(texto); }

}  // namespace console
