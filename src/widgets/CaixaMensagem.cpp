/*
 * Routes every message box helper through CaixaMensagem, which either opens a modal box or, in
 * automatic mode, prints the text and returns the default button. The default passed by a helper
 * is therefore also its unattended answer.
 */
#include "widgets/CaixaMensagem.h"

#include <QAbstractButton>
#include <QApplication>
#include <cstdio>

#include "platform/EnvironmentVariables.h"

namespace widgets {

bool DialogosAutomaticos() { return platform::env::kDialogosPadrao.value() == "1"; }

QMessageBox::StandardButton CaixaMensagem(QMessageBox::Icon icone, const QString& texto,
                                          QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao,
                                          QWidget* pai) {
    if (DialogosAutomaticos()) {
        std::fprintf(stderr, "%s\n", qPrintable(texto));
        std::fflush(stderr);
        return padrao;
    }
    QMessageBox caixa(icone, QApplication::applicationDisplayName(), texto, botoes, pai);
    // The box returns null for a button it was not given, so an Ok-only box skips both renamings.
    if (QAbstractButton* sim = caixa.button(QMessageBox::Yes)) sim->setText("Sim");
    if (QAbstractButton* nao = caixa.button(QMessageBox::No)) nao->setText(QString::fromUtf8("Não"));
    caixa.setDefaultButton(padrao);
    return static_cast<QMessageBox::StandardButton>(caixa.exec());
}

bool PerguntaSimNao(const QString& texto, QWidget* pai) {
    // No is the default, so in automatic mode a question is answered false; callers should word it
    // so that No is the harmless choice.
    return CaixaMensagem(QMessageBox::Question, texto, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, pai) ==
           QMessageBox::Yes;
}

void MensagemErro(const QString& texto, QWidget* pai) {
    CaixaMensagem(QMessageBox::Critical, texto, QMessageBox::Ok, QMessageBox::Ok, pai);
}

void MensagemAviso(const QString& texto, QWidget* pai) {
    CaixaMensagem(QMessageBox::Information, texto, QMessageBox::Ok, QMessageBox::Ok, pai);
}

}  // namespace widgets
