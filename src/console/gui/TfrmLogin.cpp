#include "console/gui/TfrmLogin.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

namespace console {

namespace {
const QString CampoObrigatorio = "Este campo deve ser preenchido";
}

TfrmLogin::TfrmLogin(TLogin& login, IMensagens& mensagens, QWidget* parent)
    : QDialog(parent), m_login(login), m_mensagens(mensagens) {
    setWindowTitle("Veltra Com");
    auto* layout = new QFormLayout(this);
    edtUsuario = new QLineEdit(this);
    edtSenha = new QLineEdit(this);
    edtSenha->setEchoMode(QLineEdit::Password);
    layout->addRow("Usuário:", edtUsuario);
    layout->addRow("Senha:", edtSenha);
    auto* botoes = new QDialogButtonBox(this);
    QPushButton* ok = botoes->addButton("OK", QDialogButtonBox::AcceptRole);
    botoes->addButton("Sair", QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    layout->addRow(botoes);
    connect(ok, &QPushButton::clicked, this, &TfrmLogin::btnOkClick);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmLogin::btnOkClick() {
    for (QLineEdit* campo : {edtUsuario, edtSenha})
        if (campo->text().isEmpty()) {
            QToolTip::showText(campo->mapToGlobal(QPoint(0, campo->height())), CampoObrigatorio, campo);
            campo->setFocus();
            return;
        }
    m_estado = m_login.Entra(edtUsuario->text(), edtSenha->text());
    if (m_estado) {
        accept();
        return;
    }
    m_mensagens.Erro("Usuário ou senha inválidos!");
    edtUsuario->clear();
    edtSenha->clear();
    edtUsuario->setFocus();
}

}  // namespace console
