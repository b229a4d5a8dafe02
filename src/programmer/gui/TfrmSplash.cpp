/*
 * Asks for a name and password before the program goes on, and hands the user's permissions to the
 * caller. The constructor tests the database and notes a failure in m_falhaBanco; exec then
 * reports it instead of showing the dialog. m_podeFechar guards both reject and closeEvent, and
 * becomes true by a successful login or by the cancel button. A wrong login or a password reminder
 * leaves the dialog open.
 */
#include "programmer/gui/TfrmSplash.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "programmer/TCadastroUsuarios.h"
#include "programmer/gui/AvisoCampo.h"
#include "programmer/gui/TFrmLembrarSenha.h"
#include "widgets/CaixaMensagem.h"

namespace programador {

// Both references are kept, so the user store and the permissions string must outlive the dialog.
TfrmSplash::TfrmSplash(TCadastroUsuarios& usuarios, QString& permissoes, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint),
      edtUsuario(new QLineEdit(this)),
      edtSenha(new QLineEdit(this)),
      btnEntrar(new QPushButton("Entrar", this)),
      btnCancelar(new QPushButton("Cancelar", this)),
      btnEsqueci(new QPushButton("Esqueci a senha", this)),
      m_usuarios(usuarios),
      m_permissoes(permissoes) {
    setObjectName("TfrmSplash");
    setWindowTitle("Programador Zentra20");
    edtSenha->setEchoMode(QLineEdit::Password);
    btnEntrar->setDefault(true);
    auto* titulo = new QLabel("Programador Zentra20", this);
    titulo->setStyleSheet("font-size: 16pt; font-weight: bold;");
    auto* campos = new QFormLayout;
    campos->addRow("Usuário:", edtUsuario);
    campos->addRow("Senha:", edtSenha);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnEsqueci);
    botoes->addStretch();
    botoes->addWidget(btnEntrar);
    botoes->addWidget(btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    connect(btnEntrar, &QPushButton::clicked, this, &TfrmSplash::entra);
    connect(btnEsqueci, &QPushButton::clicked, this, &TfrmSplash::esqueciSenha);
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        // Set before closing, since reject and closeEvent refuse while it is false.
        m_podeFechar = true;
        QDialog::reject();
    });
    try {
        // The answer is not used; the call is made to see whether it throws.
        m_usuarios.Vazio();
    } catch (const std::exception&) {
        m_falhaBanco = true;
    }
}

int TfrmSplash::exec() {
    if (!m_falhaBanco) return QDialog::exec();
    widgets::MensagemErro("Erro ao tentar acessar o Banco de dados.\nO software será fechado", this);
    // Keeps result() equal to the returned value. 2 differs from QDialog's Rejected (0) and
    // Accepted (1), so a caller can tell this end from a cancel.
    setResult(kSaidaFalhaBanco);
    return kSaidaFalhaBanco;
}

// Escape and the window's close come here: refused before a login.
void TfrmSplash::reject() {
    if (m_podeFechar) QDialog::reject();
}

void TfrmSplash::closeEvent(QCloseEvent* evento) {
    if (m_podeFechar)
        QDialog::closeEvent(evento);
    else
        evento->ignore();
}

void TfrmSplash::entra() {
    // AvisaCampo marks the empty field and the login is not tried.
    if (edtUsuario->text().isEmpty()) return AvisaCampo(edtUsuario, "Campo requerido.");
    if (edtSenha->text().isEmpty()) return AvisaCampo(edtSenha, "Campo requerido.");
    const TLogin login = m_usuarios.Entra(edtUsuario->text(), edtSenha->text());
    switch (login.resultado) {
        case EResultadoLogin::UsuarioIncorreto: return widgets::MensagemAviso("Usuário incorreto", this);
        case EResultadoLogin::SenhaIncorreta: return widgets::MensagemAviso("Senha incorreta", this);
        case EResultadoLogin::Inativo:
            return widgets::MensagemAviso("Este usuário está inativo para utilizar o software.", this);
        // The one case that goes on past the switch; the others show a message and return, leaving
        // m_permissoes untouched.
        case EResultadoLogin::Entrou: break;
    }
    m_permissoes = login.permissoes;
    // Must precede accept(), so that a close event sent while the dialog closes is not refused.
    m_podeFechar = true;
    accept();
}

void TfrmSplash::esqueciSenha() {
    const QString nome = edtUsuario->text().trimmed();
    const TLembrete lembrete = m_usuarios.ProcuraLembrete(nome);
    switch (lembrete.resultado) {
        case EResultadoLembrete::Inexistente:
            return widgets::MensagemAviso("Usuário inexistente.\nDigite um nome de usuário válido.", this);
        case EResultadoLembrete::SemPergunta:
            return widgets::MensagemAviso("Pergunta ou resposta secreta não cadastrada!", this);
        case EResultadoLembrete::Encontrado: break;
    }
    // Opened with the same trimmed name that was looked up. Its result is ignored: the user comes
    // back to this dialog and still has to log in.
    TFrmLembrarSenha lembrar(m_usuarios, nome, this);
    lembrar.exec();
}

}  // namespace programador
