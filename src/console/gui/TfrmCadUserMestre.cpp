/*
 * Collects a name, a login and a password typed twice, and passes them to TLogin::CadastraMestre.
 * What that returns is kept in m_estado, which stays empty if the user cancels.
 */
#include "console/gui/TfrmCadUserMestre.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "console/ConfereSenhas.h"
#include "console/gui/BalaoDeErro.h"

namespace console {

namespace {

const QString CampoObrigatorio = "Este campo deve ser preenchido";

// The parent comes from the layout, so the layout must already be installed on the dialog.
QLineEdit* campo(QFormLayout* layout, const QString& rotulo, int tamanho, bool senha = false) {
    auto* edt = new QLineEdit(layout->parentWidget());
    edt->setMaxLength(tamanho);
    if (senha) edt->setEchoMode(QLineEdit::Password);
    layout->addRow(rotulo, edt);
    return edt;
}

void balao(QLineEdit* campo) { MostrarErroComBallonHint(campo, CampoObrigatorio); }

}  // namespace

TfrmCadUserMestre::TfrmCadUserMestre(TLogin& login, IMensagens& mensagens, QWidget* parent)
    : QDialog(parent), m_login(login), m_mensagens(mensagens) {
    setWindowTitle("Cadastre o usuário mestre");
    auto* layout = new QFormLayout(this);
    edtNome = campo(layout, "Nome:", 50);
    edtLogin = campo(layout, "Login:", 15);
    edtSenha = campo(layout, "Senha:", 32, true);
    edtConfirmacao = campo(layout, "Confirmação:", 32, true);
    auto* botoes = new QDialogButtonBox(this);
    QPushButton* ok = botoes->addButton("OK", QDialogButtonBox::AcceptRole);
    botoes->addButton("Cancelar", QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    layout->addRow(botoes);
    // OK goes to btnOkClick() and the box's accepted signal is left unconnected, so a failed check
    // keeps the dialog open.
    connect(ok, &QPushButton::clicked, this, &TfrmCadUserMestre::btnOkClick);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmCadUserMestre::btnOkClick() {
    if (edtNome->text().isEmpty()) balao(edtNome);
    if (edtLogin->text().isEmpty()) {
        balao(edtLogin);
        return;
    }
    const QString erro = ConfereSenhas(edtSenha->text(), edtConfirmacao->text());
    if (!erro.isEmpty()) {
        m_mensagens.Erro(erro);
        // After a refused pair both fields are emptied, so the user retypes the two rather than
        // mending one unseen. When both are already empty there is nothing to clear.
        if (!edtSenha->text().isEmpty() || !edtConfirmacao->text().isEmpty()) {
            edtSenha->clear();
            edtConfirmacao->clear();
            edtSenha->setFocus();
        }
        return;
    }
    m_estado = m_login.CadastraMestre(edtNome->text(), edtLogin->text(), edtSenha->text());
    accept();
}

}  // namespace console
