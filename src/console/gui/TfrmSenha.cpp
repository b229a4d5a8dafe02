/*
 * Builds the two password edits and lets the dialog be accepted only when ConfereSenhas returns no
 * error text; until then it stays open for another try.
 */
#include "console/gui/TfrmSenha.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "console/ConfereSenhas.h"

namespace console {

const QString TfrmSenha::TituloDefinir = QStringLiteral("Definir senha do usuário");
const QString TfrmSenha::TituloAlterar = QStringLiteral("Alterar senha do usuário");

TfrmSenha::TfrmSenha(IMensagens& mensagens, const QString& titulo, QWidget* parent)
    : QDialog(parent), m_mensagens(mensagens) {
    setWindowTitle(titulo);
    auto* layout = new QFormLayout(this);
    edtSenha = new QLineEdit(this);
    edtConfirmacao = new QLineEdit(this);
    for (QLineEdit* campo : {edtSenha, edtConfirmacao}) {
        // Qt cuts typed or pasted text at this length, so Senha() cannot return more than
        // TamanhoSenha characters.
        campo->setMaxLength(TamanhoSenha);
        campo->setEchoMode(QLineEdit::Password);
    }
    layout->addRow("Senha:", edtSenha);
    layout->addRow("Confirmação:", edtConfirmacao);
    auto* botoes = new QDialogButtonBox(this);
    QPushButton* finalizar = botoes->addButton("Finalizar", QDialogButtonBox::AcceptRole);
    botoes->addButton("Cancelar", QDialogButtonBox::RejectRole);
    finalizar->setDefault(true);
    layout->addRow(botoes);
    // Goes to the check and not straight to accept(); the button box's accepted signal is left
    // unconnected, so nothing closes the dialog before the comparison.
    connect(finalizar, &QPushButton::clicked, this, &TfrmSenha::btnFinalizarClick);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString TfrmSenha::Senha() const { return edtSenha->text(); }

void TfrmSenha::btnFinalizarClick() {
    const QString erro = ConfereSenhas(edtSenha->text(), edtConfirmacao->text());
    if (erro.isEmpty()) {
        accept();
        return;
    }
    m_mensagens.Erro(erro);
    // With both edits empty there is nothing to clear, and the focus stays where it was.
    if (edtSenha->text().isEmpty() && edtConfirmacao->text().isEmpty()) return;
    edtSenha->clear();
    edtConfirmacao->clear();
    edtSenha->setFocus();
}

}  // namespace console
