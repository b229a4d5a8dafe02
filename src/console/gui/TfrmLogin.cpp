/*
 * Asks for a user and a password and ends with OK only when TLogin returns a state, which is kept
 * for the caller. An empty field stops btnOkClick before any lookup; a refused login leaves the
 * dialog open for another try.
 */
#include "console/gui/TfrmLogin.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "console/gui/BalaoDeErro.h"

namespace console {

namespace {
const QString CampoObrigatorio = "Este campo deve ser preenchido";
}

TfrmLogin::TfrmLogin(TLogin& login, IMensagens& mensagens, QWidget* parent)
    : QDialog(parent), m_login(login), m_mensagens(mensagens) {
    // Borderless and white, centred on the screen, its title inside.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle("Veltra Com");
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    setAutoFillBackground(true);
    auto* layout = new QFormLayout(this);
    auto* titulo = new QLabel(windowTitle(), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.5);
    titulo->setFont(negrito);
    titulo->setAlignment(Qt::AlignCenter);
    layout->addRow(titulo);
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
    // Only the button's click is connected, not the box's accepted signal, so the dialog cannot
    // close before the login was checked. As the default button, it also answers Enter.
    connect(ok, &QPushButton::clicked, this, &TfrmLogin::btnOkClick);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmLogin::btnOkClick() {
    for (QLineEdit* campo : {edtUsuario, edtSenha})
        if (campo->text().isEmpty()) {
            MostrarErroComBallonHint(campo, CampoObrigatorio);
            return;
        }
    // A refused login stores an empty state here, so Estado has a value only after a login that
    // succeeded. A field holding just spaces counts as filled and reaches this line.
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
