/*
 * Resets a password in two stages within one dialog, with btnOk serving both. The visibility of
 * grpNovaSenha marks the stage: while it is hidden, ok goes to confereResposta; a match reveals
 * it, and the next press goes to gravaNovaSenha. A failed check shows a message and leaves the
 * stage as it was.
 */
#include "programmer/gui/TFrmLembrarSenha.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "programmer/PaginaUsuarios.h"
#include "programmer/TCadastroUsuarios.h"
#include "programmer/gui/AvisoCampo.h"
#include "widgets/CaixaMensagem.h"

namespace programador {

TFrmLembrarSenha::TFrmLembrarSenha(TCadastroUsuarios& usuarios, QString nome, QWidget* parent)
    : QDialog(parent),
      cmbPergunta(new QComboBox(this)),
      edtResposta(new QLineEdit(this)),
      grpNovaSenha(new QGroupBox("Nova senha", this)),
      edtNovaSenha(new QLineEdit(this)),
      edtConfirmacao(new QLineEdit(this)),
      btnOk(new QPushButton("Ok", this)),
      btnCancelar(new QPushButton("Cancelar", this)),
      m_usuarios(usuarios),
      m_nome(std::move(nome)) {
    setObjectName("TFrmLembrarSenha");
    setWindowTitle(QGuiApplication::applicationDisplayName());
    cmbPergunta->addItems(PerguntasSecretas());
    // Nothing is preselected, so the user must pick the question; confereResposta turns down an
    // index of -1.
    cmbPergunta->setCurrentIndex(-1);
    for (QLineEdit* senha : {edtNovaSenha, edtConfirmacao}) senha->setEchoMode(QLineEdit::Password);
    auto* instrucao = new QLabel(
        "Escolha abaixo, em \"Pergunta secreta\", a pergunta cadastrada para o seu usuário e escreva a resposta "
        "correta em \"Resposta secreta\".",
        this);
    instrucao->setWordWrap(true);
    auto* campos = new QFormLayout;
    campos->addRow("Pergunta secreta", cmbPergunta);
    campos->addRow("Resposta secreta", edtResposta);
    auto* novaSenha = new QFormLayout(grpNovaSenha);
    novaSenha->addRow("Nova senha:", edtNovaSenha);
    novaSenha->addRow("Confirme a nova senha:", edtConfirmacao);
    // An explicit hide survives the showing of the dialog, so it opens in the first stage.
    grpNovaSenha->setVisible(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instrucao);
    layout->addLayout(campos);
    layout->addWidget(grpNovaSenha);
    layout->addLayout(botoes);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &TFrmLembrarSenha::ok);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    edtResposta->setFocus();
}

void TFrmLembrarSenha::ok() {
    // isVisible is true only while the dialog itself is on screen, so before that a press leads to
    // the answer check.
    if (grpNovaSenha->isVisible())
        gravaNovaSenha();
    else
        confereResposta();
}

void TFrmLembrarSenha::confereResposta() {
    if (cmbPergunta->currentIndex() < 0) return AvisaCampo(cmbPergunta, "Escolha a pergunta apropriada");
    if (edtResposta->text().isEmpty()) return AvisaCampo(edtResposta, "Escreva a resposta correta");
    // The question goes by its text, not its index. One message covers both a wrong question and a
    // wrong answer, so it doesn't tell which failed.
    if (!m_usuarios.ConfereLembrete(m_nome, cmbPergunta->currentText(), edtResposta->text()))
        return widgets::MensagemAviso("Pergunta ou resposta incorreta!", this);
    // Both fields are frozen once they match, because gravaNovaSenha reads the answer again and
    // must pass on the one that was checked.
    cmbPergunta->setEnabled(false);
    edtResposta->setEnabled(false);
    grpNovaSenha->setVisible(true);
    // The dialog was laid out without the group, so it is resized to make room for it.
    adjustSize();
    edtNovaSenha->setFocus();
}

void TFrmLembrarSenha::gravaNovaSenha() {
    // An empty password could never be typed at the login.
    if (edtNovaSenha->text().isEmpty()) return AvisaCampo(edtNovaSenha, "Campo requerido.");
    // The comparison is exact: "Abc" and "abc" do not match.
    if (edtConfirmacao->text() != edtNovaSenha->text())
        return AvisaCampo(edtConfirmacao, "Confirmação de senha não confere.");
    m_usuarios.RedefineSenha(m_nome, edtResposta->text(), edtNovaSenha->text());
    accept();
}

}  // namespace programador
