/*
 * Keeps the user accounts: a grid of users beside fields for one of them, driven by the modes
 * Lista, Novo and Edicao. Recarrega fills m_lista, the grid and the profile combo together, and
 * mostraSelecionado copies the current row into the fields. Salvar validates, then updates the
 * selected user or hands a new one to cria, which asks for the password. Database calls run inside
 * ProtegeOperacao, and the dialogs of this page open between those calls, not within them.
 */
#include "console/gui/TPaginaUsuarios.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "console/DireitosAcesso.h"
#include "console/ProtegeOperacao.h"
#include "console/TEdicaoAcessos.h"
#include "console/gui/BalaoDeErro.h"
#include "console/gui/TBotoesCadastro.h"
#include "console/gui/TfrmAcessos.h"
#include "console/gui/TfrmSenha.h"

namespace console {

namespace {
const QString CampoObrigatorio = QStringLiteral("Este campo deve ser preenchido");
const QString SelecionePerfil = QStringLiteral("Selecione um perfil! Caso não haja nenhum perfil deve criá-lo.");
constexpr int TamanhoNome = 50;
constexpr int TamanhoLogin = 15;
}  // namespace

TPaginaUsuarios::TPaginaUsuarios(dados::TAcessoBD& acesso, IMensagens& mensagens, std::function<bool()> usuarioMestre,
                                 QWidget* parent)
    : QWidget(parent),
      m_usuarios(acesso),
      m_perfis(acesso),
      m_mensagens(mensagens),
      m_usuarioMestre(std::move(usuarioMestre)) {
    auto* layout = new QHBoxLayout(this);
    m_grade = new QTableWidget(0, 3, this);
    m_grade->setHorizontalHeaderLabels({"Nome", "Login", "Perfil"});
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->verticalHeader()->hide();
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_grade, 1);

    auto* lado = new QVBoxLayout;
    auto* campos = new QFormLayout;
    edtNome = new QLineEdit(this);
    edtNome->setMaxLength(TamanhoNome);
    edtLogin = new QLineEdit(this);
    edtLogin->setMaxLength(TamanhoLogin);
    cbbPerfil = new QComboBox(this);
    campos->addRow("Nome:", edtNome);
    campos->addRow("Login:", edtLogin);
    campos->addRow("Perfil:", cbbPerfil);
    lado->addLayout(campos);
    auto* linhaBotoes = new QVBoxLayout;
    m_botoes = new TBotoesCadastro({"Novo", "Editar", "Salvar", "Cancelar", "Apagar", "Acessos", "Alterar senha"},
                                   *linhaBotoes, this);
    lado->addLayout(linhaBotoes);
    layout->addLayout(lado);

    const TBotoesCadastro& b = *m_botoes;
    connect(b["Novo"], &QPushButton::clicked, this, &TPaginaUsuarios::Novo);
    connect(b["Editar"], &QPushButton::clicked, this, &TPaginaUsuarios::Editar);
    connect(b["Salvar"], &QPushButton::clicked, this, &TPaginaUsuarios::Salvar);
    connect(b["Cancelar"], &QPushButton::clicked, this, &TPaginaUsuarios::Cancelar);
    connect(b["Apagar"], &QPushButton::clicked, this, &TPaginaUsuarios::Apagar);
    connect(b["Acessos"], &QPushButton::clicked, this, &TPaginaUsuarios::Acessos);
    connect(b["Alterar senha"], &QPushButton::clicked, this, &TPaginaUsuarios::AlterarSenha);
    // The fields follow the selection only in Lista; in the other modes they hold what the
    // operator is typing.
    connect(m_grade, &QTableWidget::itemSelectionChanged, this, [this] {
        if (m_modo != TModo::Lista) return;
        mostraSelecionado();
        defineModo(TModo::Lista);
    });
    defineModo(TModo::Lista);
}

void TPaginaUsuarios::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // An edit left open survives a change of page, because Recarrega would put the selected user
    // back over the typed fields.
    if (m_modo == TModo::Lista) Recarrega();
}

// The users the logged-in user may see, and the profiles to choose from.
void TPaginaUsuarios::Recarrega() {
    // Taken before m_lista is emptied. The id finds the same user again even if the name or
    // profile has changed.
    const std::optional<TUsuario> atual = selecionado();
    QList<TPerfil> perfis;
    m_lista.clear();
    // One guard covers both reads. If the users cannot be read, both lists stay empty; if only the
    // profiles fail, the users still show. Whether the master user is included is asked at each
    // reload.
    ProtegeOperacao(m_mensagens, [&] {
        m_lista = m_usuarios.Lista(m_usuarioMestre());
        perfis = m_perfis.Lista();
    });
    // The combo is filled before the rows, because selecting a row runs mostraSelecionado, which
    // looks its profile up there.
    cbbPerfil->clear();
    for (const TPerfil& p : std::as_const(perfis)) cbbPerfil->addItem(p.nome);
    m_grade->setRowCount(int(m_lista.size()));
    for (int i = 0; i < m_lista.size(); ++i) {
        const TUsuario& u = m_lista[i];
        // The order must match the three column headings set in the constructor.
        for (int coluna = 0; const QString& texto : {u.nome, u.login, u.perfil})
            m_grade->setItem(i, coluna++, new QTableWidgetItem(texto));
        if (atual && u.id == atual->id) m_grade->selectRow(i);
    }
    if (!selecionado() && !m_lista.isEmpty()) m_grade->selectRow(0);
    // Needed even when the same row stays selected: no signal comes then, yet the combo has just
    // been refilled and the user's data may be new.
    mostraSelecionado();
    if (m_modo == TModo::Lista) defineModo(TModo::Lista);
}

std::optional<TUsuario> TPaginaUsuarios::selecionado() const {
    const int linha = m_grade->currentRow();
    // Guards the moments when the grid still has its old rows and m_lista already holds the new
    // ones.
    if (linha < 0 || linha >= m_lista.size()) return std::nullopt;
    return m_lista[linha];
}

// With no selection the fields are blanked. A profile missing from the combo gives index -1, so
// none is shown and validaCampos will ask for one before a save.
void TPaginaUsuarios::mostraSelecionado() {
    const TUsuario usuario = selecionado().value_or(TUsuario{});
    edtNome->setText(usuario.nome);
    edtLogin->setText(usuario.login);
    cbbPerfil->setCurrentIndex(cbbPerfil->findText(usuario.perfil));
}

// Disabling the grid pins the selection during an edit, and Salvar relies on that to know which
// user to update. The login opens only for a new user; name and profile open for both kinds of
// edit.
void TPaginaUsuarios::defineModo(TModo modo) {
    m_modo = modo;
    m_botoes->Editando(modo != TModo::Lista, selecionado().has_value());
    m_grade->setEnabled(modo == TModo::Lista);
    edtNome->setEnabled(modo != TModo::Lista);
    cbbPerfil->setEnabled(modo != TModo::Lista);
    edtLogin->setEnabled(modo == TModo::Novo);
}

void TPaginaUsuarios::Novo() {
    defineModo(TModo::Novo);
    edtNome->clear();
    edtLogin->clear();
    // Leaves no profile chosen, so the operator has to pick one instead of saving whichever stood
    // there.
    cbbPerfil->setCurrentIndex(-1);
    edtNome->setFocus();
}

void TPaginaUsuarios::Editar() {
    if (!selecionado()) return;
    defineModo(TModo::Edicao);
    edtNome->setFocus();
}

// Stops at the first field that fails, so one balloon shows at a time, in the order name, profile,
// login.
bool TPaginaUsuarios::validaCampos() {
    if (edtNome->text().isEmpty()) {
        MostrarErroComBallonHint(edtNome, CampoObrigatorio);
        return false;
    }
    if (cbbPerfil->currentIndex() < 0) {
        MostrarErroComBallonHint(cbbPerfil, SelecionePerfil);
        return false;
    }
    if (edtLogin->text().isEmpty()) {
        MostrarErroComBallonHint(edtLogin, CampoObrigatorio);
        return false;
    }
    return true;
}

void TPaginaUsuarios::Salvar() {
    if (!validaCampos()) return;
    // Done before the user is built, so the login shown, checked and stored is the same: "maria"
    // becomes "MARIA" for both LoginExiste and Cria.
    edtLogin->setText(edtLogin->text().toUpper());
    // The login comes before the name here, the reverse of the grid. Both are strings, so swapping
    // them would still compile. The id 0 stands only for a new user; an edit replaces it below.
    TUsuario usuario{0, edtLogin->text(), edtNome->text(), cbbPerfil->currentText()};
    if (m_modo == TModo::Edicao) {
        // The optional needs no test: Editar enters this mode only with a row selected, and the
        // grid is disabled meanwhile.
        usuario.id = selecionado()->id;
        if (!ProtegeOperacao(m_mensagens, [&] { m_usuarios.Atualiza(usuario); })) return;
    } else if (!cria(usuario)) {
        return;
    }
    // Lista must be set before the reload, so that the selection handler and the button refresh in
    // Recarrega take effect.
    defineModo(TModo::Lista);
    Recarrega();
}

// The login is checked before the password is asked; a login taken ends the
// insertion, a password not given leaves it open.
bool TPaginaUsuarios::cria(const TUsuario& usuario) {
    bool existe = false;
    // A failed check is not taken for a free login: it stops here, with the insertion still open.
    if (!ProtegeOperacao(m_mensagens, [&] { existe = m_usuarios.LoginExiste(usuario.login); })) return false;
    if (existe) {
        m_mensagens.Erro(TUsuarios::MensagemLoginExiste);
        Cancelar();
        return false;
    }
    TfrmSenha senha(m_mensagens, TfrmSenha::TituloDefinir, this);
    if (senha.exec() != QDialog::Accepted) return false;
    bool criado = false;
    ProtegeOperacao(m_mensagens, [&] {
        // The combo holds only names, so the profile is read now for the access string that the
        // new user receives.
        const QString acesso = m_perfis.Le(usuario.perfil).value_or(TPerfil{}).acesso;
        criado = m_usuarios.Cria(usuario, senha.Senha(), acesso, m_mensagens);
    });
    // False when Cria refuses or fails. Salvar then returns without leaving Novo, and the typed
    // fields remain.
    return criado;
}

// The rights of the profile chosen; the master user, and a user without a
// profile, hold every right.
void TPaginaUsuarios::Acessos() {
    const bool mestre = m_modo == TModo::Edicao && selecionado()->id == TUsuarios::IdMestre;
    TPerfil perfil;  // none: every right
    if (!mestre && cbbPerfil->currentIndex() >= 0)
        ProtegeOperacao(m_mensagens, [&] {
            // A profile that is gone grants nothing, as at login.
            const QString nenhum = DireitosAcesso::Nenhum();
            perfil = m_perfis.Le(cbbPerfil->currentText()).value_or(TPerfil{{}, nenhum, nenhum, nenhum});
        });
    // The result is ignored because nothing is saved from here. The profiles page passes false
    // instead and stores what its editor returns.
    TfrmAcessos(TEdicaoAcessos::DoPerfil(perfil), true, this).exec();
}

// The user is copied before the dialog opens, so the password goes to the one selected when the
// button was pressed.
void TPaginaUsuarios::AlterarSenha() {
    const std::optional<TUsuario> usuario = selecionado();
    if (!usuario) return;
    TfrmSenha senha(m_mensagens, TfrmSenha::TituloAlterar, this);
    if (senha.exec() != QDialog::Accepted) return;
    ProtegeOperacao(m_mensagens, [&] { m_usuarios.AlteraSenha(usuario->id, senha.Senha()); });
}

void TPaginaUsuarios::Apagar() {
    const std::optional<TUsuario> usuario = selecionado();
    if (!usuario) return;
    bool apagado = false;
    ProtegeOperacao(m_mensagens, [&] { apagado = m_usuarios.Apaga(usuario->id, m_mensagens); });
    // A deletion that was declined, refused or failed leaves the grid as it is.
    if (apagado) Recarrega();
}

// A new insertion does not clear the grid's selection, so the fields return to the user shown
// before it.
void TPaginaUsuarios::Cancelar() {
    defineModo(TModo::Lista);
    mostraSelecionado();
}

}  // namespace console
