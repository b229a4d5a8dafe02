#pragma once

#include <QMessageBox>
#include <QString>

namespace widgets {

// The programs' message boxes: captioned with the application's title, the
// buttons "Sim" and "Não". With VELTRACOM_DIALOGOS_PADRAO set to 1 no box
// opens: the text goes to standard error and the default button answers, so
// that tests and headless runs never wait for a click.
bool DialogosAutomaticos();

QMessageBox::StandardButton CaixaMensagem(QMessageBox::Icon icone, const QString& texto,
                                          QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao,
                                          QWidget* pai = nullptr);

// A Yes/No question with the question icon and No as the default button:
// true for Yes.
bool PerguntaSimNao(const QString& texto, QWidget* pai = nullptr);

void MensagemErro(const QString& texto, QWidget* pai = nullptr);
void MensagemAviso(const QString& texto, QWidget* pai = nullptr);

}  // namespace widgets
