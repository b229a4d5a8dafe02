/*
 * Collects the first user's data and hands it to CriaPrimeiroUsuario once the name, password and
 * confirmation pass. m_podeFechar starts false and makes reject and closeEvent hold the dialog
 * open; a successful ok or the cancel button raises it. The dialog's result, accepted or rejected,
 * tells the two endings apart.
 */
#include "programmer/gui/TFrmPrimeiroUser.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "programmer/PaginaUsuarios.h"
#include "programmer/TCadastroUsuarios.h"
#include "programmer/gui/AvisoCampo.h"

namespace programador {

TFrmPrimeiroUser::TFrmPrimeiroUser(TCadastroUsuarios& usuarios, QWidget* parent)
    : QDialog(parent),
      edtNome(new QLineEdit(this)),
      edtSenha(new QLineEdit(this)),
      edtConfirmacao(new QLineEdit(this)),
      cmbPergunta(new QComboBox(this)),
      edtResposta(new QLineEdit(this)),
      btnOk(new QPushButton("OK", this)),
      btnCancelar(new QPushButton("Cancelar", this)),
      m_usuarios(usuarios) {
    setObjectName("TFrmPrimeiroUser");
    setWindowTitle("Cadastro de usuário");
    for (QLineEdit* senha : {edtSenha, edtConfirmacao}) senha->setEchoMode(QLineEdit::Password);
    // Filling an empty combo box selects its first item, so ok gets a question even if the user
    // never opens the list.
    cmbPergunta->addItems(PerguntasSecretas());
    auto* campos = new QFormLayout;
    campos->addRow("Nome do usuário:", edtNome);
    campos->addRow("Senha do usuário:", edtSenha);
    campos->addRow("Confirmação da senha:", edtConfirmacao);
    campos->addRow("Pergunta secreta:", cmbPergunta);
    campos->addRow("Resposta secreta:", edtResposta);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &TFrmPrimeiroUser::ok);
    // The button raises the flag and calls the base reject, while Esc goes through the override
    // below and finds the flag still down.
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        m_podeFechar = true;
        QDialog::reject();
    });
    edtNome->setFocus();
}

void TFrmPrimeiroUser::reject() {
    if (m_podeFechar) QDialog::reject();
}

// An ignored close event leaves the window open.
void TFrmPrimeiroUser::closeEvent(QCloseEvent* evento) {
    if (m_podeFechar)
        QDialog::closeEvent(evento);
    else
        evento->ignore();
}

void TFrmPrimeiroUser::ok() {
    // The checks run from top to bottom and stop at the first failure, so one message shows per
    // press.
    if (edtNome->text().isEmpty()) return AvisaCampo(edtNome, "Campo requerido.");
    if (edtSenha->text().isEmpty()) return AvisaCampo(edtSenha, "Campo requerido.");
    if (edtConfirmacao->text() != edtSenha->text())
        return AvisaCampo(edtConfirmacao, "Confirmação de senha não confere!");
    m_usuarios.CriaPrimeiroUsuario(
        {std::nullopt, edtNome->text(), edtSenha->text(), cmbPergunta->currentText(), edtResposta->text()});
    // Reached only after the create call has returned, so the dialog stays locked until then.
    m_podeFechar = true;
    accept();
}

}  // namespace programador
