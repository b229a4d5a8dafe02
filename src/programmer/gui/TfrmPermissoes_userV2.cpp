/*
 * Lets an operator list, add, edit, delete and switch on or off the program's users, through the
 * store m_usuarios. Carrega copies the users into m_lista and into the grid in the same order, so
 * a grid row number is also an index into m_lista. Mode changes go through aplicaEstado, which
 * works out m_estado, sets the widgets from it and tells the host by ModoEdicao. incluir and the
 * edit button enter editing; gravar and cancelar end in seleciona, which returns to viewing.
 * m_novo tells a new user from an existing one, and m_idAntes remembers where to go back to.
 */
#include "programmer/gui/TfrmPermissoes_userV2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "programmer/gui/AvisoCampo.h"
#include "widgets/CaixaMensagem.h"
#include "widgets/ThemedDBGrid.h"

namespace programador {

namespace {

const QColor kCinzaUsuarios{249, 249, 249};

}  // namespace

TfrmPermissoes_userV2::TfrmPermissoes_userV2(TCadastroUsuarios& usuarios, QWidget* parent)
    : QWidget(parent),
      grdUsuarios(new widgets::ThemedDBGrid(this)),
      btnAtivar(new QPushButton("Desativar usuário", this)),
      grpDados(new QGroupBox("Dados dos usuários", this)),
      edtNome(new QLineEdit(this)),
      edtSenha(new QLineEdit(this)),
      edtConfirmacao(new QLineEdit(this)),
      cmbPergunta(new QComboBox(this)),
      edtResposta(new QLineEdit(this)),
      chkVerSenhas(new QCheckBox("Visualizar senhas dos clientes.", this)),
      chkDesarmar(new QCheckBox("Permitir desarmar painel de alarme.", this)),
      btnEditar(new QPushButton("Editar", this)),
      btnIncluir(new QPushButton("Incluir", this)),
      btnApagar(new QPushButton("Apagar", this)),
      btnGravar(new QPushButton("Gravar", this)),
      btnCancelar(new QPushButton("Cancelar", this)),
      chkPedeSenha(new QCheckBox("Solicitar senha do usuário ao abrir o software programador.", this)),
      m_usuarios(usuarios),
      m_modelo(new QStandardItemModel(this)) {
    setObjectName("TfrmPermissoes_userV2");
    m_modelo->setHorizontalHeaderLabels({"Nome do usuário", "Ativo"});
    grdUsuarios->setModel(m_modelo);
    grdUsuarios->DefineTitulosBotoes(false);  // the users page keeps the standard grid
    grdUsuarios->DefineAparencia(kCinzaUsuarios, Qt::AlignLeft | Qt::AlignTop);
    grdUsuarios->verticalHeader()->hide();
    grdUsuarios->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdUsuarios->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    for (QLineEdit* senha : {edtSenha, edtConfirmacao}) senha->setEchoMode(QLineEdit::Password);
    cmbPergunta->addItems(PerguntasSecretas());
    montaLayout();
    liga();
    // m_lista is still empty here, so this clears the fields and sets the buttons for having no
    // user; showEvent loads the real list.
    aplicaEstado(false);
}

void TfrmPermissoes_userV2::montaLayout() {
    auto* grpUsuarios = new QGroupBox("Usuários cadastrados", this);
    auto* lista = new QVBoxLayout(grpUsuarios);
    lista->addWidget(grdUsuarios);
    lista->addWidget(btnAtivar);
    // Adding the fields to this layout makes them children of grpDados, so aplicaEstado can enable
    // or disable them all through the group. chkPedeSenha stays outside and has its own flag.
    auto* campos = new QFormLayout(grpDados);
    campos->addRow("Nome do usuário:", edtNome);
    campos->addRow("Senha do usuário:", edtSenha);
    campos->addRow("Confirmação de senha:", edtConfirmacao);
    campos->addRow("Pergunta secreta:", cmbPergunta);
    campos->addRow("Resposta secreta:", edtResposta);
    campos->addRow(chkVerSenhas);
    campos->addRow(chkDesarmar);
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(grpUsuarios);
    grupos->addWidget(grpDados);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnEditar, btnIncluir, btnApagar, btnGravar, btnCancelar}) botoes->addWidget(b);
    botoes->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grupos);
    layout->addLayout(botoes);
    layout->addWidget(chkPedeSenha);
}

void TfrmPermissoes_userV2::liga() {
    // setModel gives a view a new selection model, so this must run after the constructor's
    // setModel; setting another model later would leave this connection on the old one.
    connect(grdUsuarios->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { aplicaEstado(false); });
    connect(btnEditar, &QPushButton::clicked, this, [this] { aplicaEstado(true); });
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmPermissoes_userV2::incluir);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmPermissoes_userV2::gravar);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmPermissoes_userV2::cancelar);
    connect(btnApagar, &QPushButton::clicked, this, &TfrmPermissoes_userV2::apagar);
    connect(btnAtivar, &QPushButton::clicked, this, &TfrmPermissoes_userV2::ativar);
    // Warns as soon as the field is left, but does not stop the save; validaGravacao repeats the
    // test for that. The editando test keeps viewing mode silent.
    connect(edtConfirmacao, &QLineEdit::editingFinished, this, [this] {
        if (m_estado.editando && edtConfirmacao->text() != edtSenha->text())
            AvisaCampo(edtConfirmacao, "Confirmação de senha não confere.");
    });
}

void TfrmPermissoes_userV2::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    Carrega();
}

void TfrmPermissoes_userV2::Carrega() {
    // The id is taken before m_lista is replaced, because atual() looks it up by row and the same
    // row may hold another user afterwards. 0 stands for no selection.
    const int id = atual() ? atual()->id : 0;
    m_lista = m_usuarios.Lista();
    m_modelo->setRowCount(0);
    for (const TUsuario& u : m_lista)
        m_modelo->appendRow({new QStandardItem(u.nome), new QStandardItem(TextoAtivo(u.ativo))});
    chkPedeSenha->setChecked(m_usuarios.PedeSenha());
    seleciona(id);
}

// Selects the user with this id, or the first row when the id is not listed. With ids 3, 5 and 8,
// id 5 gives row 1, while 0 or 9 gives row 0.
void TfrmPermissoes_userV2::seleciona(int id) {
    int linha = 0;
    for (int i = 0; i < m_lista.size(); ++i)
        if (m_lista[i].id == id) linha = i;
    if (!m_lista.isEmpty()) grdUsuarios->setCurrentIndex(m_modelo->index(linha, 0));
    // Called directly because currentRowChanged is not emitted when the row was already current,
    // and the page must still leave editing and refill its fields.
    aplicaEstado(false);
}

std::optional<TUsuario> TfrmPermissoes_userV2::atual() const {
    const int linha = grdUsuarios->currentIndex().row();
    // The row is -1 without a current index. While Carrega refills the grid, the row may also not
    // fit the new list, so both ends are tested.
    if (linha < 0 || linha >= m_lista.size()) return std::nullopt;
    return m_lista[linha];
}

// Fills the fields from the selected user, or empties them without one. Password and secret answer
// are not shown, so both start blank when editing begins.
void TfrmPermissoes_userV2::mostraUsuario() {
    const auto usuario = atual();
    edtNome->setText(usuario ? usuario->nome : QString());
    cmbPergunta->setCurrentIndex(usuario ? IndiceDaPergunta(usuario->pergunta) : -1);
    for (QLineEdit* e : {edtSenha, edtConfirmacao, edtResposta}) e->clear();
    const QString p = usuario ? usuario->permissoes : QString();
    // Flags are read by position: "010" checks chkVerSenhas and leaves chkDesarmar clear. A string
    // too short for a position gives an empty piece, which counts as off.
    chkVerSenhas->setChecked(p.mid(1, 1) == "1");
    chkDesarmar->setChecked(p.mid(2, 1) == "1");
}

void TfrmPermissoes_userV2::aplicaEstado(bool editando, bool novo) {
    m_novo = novo;
    // The grid keeps its current row while a new user is typed in, so that row's user must be
    // ignored here.
    const auto usuario = novo ? std::nullopt : atual();
    const bool protegido = usuario && m_usuarios.Protegido(usuario->id);
    m_estado = EstadoPaginaUsuarios(editando, usuario ? &*usuario : nullptr, protegido, novo && !m_lista.isEmpty());
    // Skipped when editing starts: an edit continues from the values already shown, and incluir
    // clears them itself.
    if (!editando) mostraUsuario();
    for (auto [botao, ligado] : {std::pair{btnGravar, m_estado.gravar},
                                 {btnCancelar, m_estado.cancelar},
                                 {btnIncluir, m_estado.incluir},
                                 {btnEditar, m_estado.editar && usuario.has_value()},
                                 {btnApagar, m_estado.apagar},
                                 {btnAtivar, m_estado.ativar}})
        botao->setEnabled(ligado);
    grpDados->setEnabled(m_estado.dados);
    chkPedeSenha->setEnabled(m_estado.pedeSenha);
    grdUsuarios->setEnabled(m_estado.grade);
    chkVerSenhas->setVisible(m_estado.caixasVisiveis);
    chkDesarmar->setVisible(m_estado.caixasVisiveis);
    btnAtivar->setText(m_estado.textoAtivar);
    emit ModoEdicao(editando);
}

void TfrmPermissoes_userV2::incluir() {
    // Must come before the mode change: cancelar and gravar use this id to return to the row that
    // was selected.
    m_idAntes = atual() ? atual()->id : 0;
    aplicaEstado(true, true);
    edtNome->clear();
    cmbPergunta->setCurrentIndex(-1);
    for (QLineEdit* e : {edtSenha, edtConfirmacao, edtResposta}) e->clear();
    chkVerSenhas->setChecked(false);
    chkDesarmar->setChecked(false);
    // A disabled field cannot take the focus, so this follows aplicaEstado, which sets grpDados.
    edtNome->setFocus();
}

// Checks in field order and stops at the first problem, with the warning placed on that field. An
// existing user may be saved with a blank password, and the confirmation is then not compared; a
// new user needs one.
bool TfrmPermissoes_userV2::validaGravacao() {
    if (edtNome->text().isEmpty()) return AvisaCampo(edtNome, "Cadastrar nome do usuário."), false;
    if (m_novo && edtSenha->text().isEmpty()) return AvisaCampo(edtSenha, "Cadastrar senha para esse usuário."), false;
    if (!edtSenha->text().isEmpty() && edtConfirmacao->text() != edtSenha->text())
        return AvisaCampo(edtConfirmacao, "Confirmação de senha não confere."), false;
    return true;
}

void TfrmPermissoes_userV2::gravar() {
    if (!validaGravacao()) return;
    // An empty id marks a new user. For an edit, atual() is used without a test, relying on
    // btnEditar being enabled only with a user selected.
    TDadosUsuario dados{m_novo ? std::nullopt : std::optional<int>(atual()->id),
                        edtNome->text(),
                        edtSenha->text(),
                        cmbPergunta->currentText(),
                        edtResposta->text(),
                        chkVerSenhas->isChecked(),
                        chkDesarmar->isChecked()};
    try {
        const TGravacaoUsuario gravacao = m_usuarios.Grava(dados, chkPedeSenha->isChecked());
        if (gravacao.primeiroAdministrador)
            widgets::MensagemAviso(
                "O primeiro usuário a ser cadastrado é considerado como administrador e terá todas "
                "as permissões!",
                this);
    } catch (const std::exception& e) {
        widgets::MensagemErro(QString::fromUtf8(e.what()), this);
        // Leaves the page in editing mode with the typed values intact, so the save can be tried
        // again.
        return;
    }
    // After an insert the selection returns to the earlier user, not the new one: with user 5
    // selected before incluir, the page goes back to 5. For the very first user m_idAntes is 0,
    // which selects row 0.
    const int voltaPara = m_novo ? m_idAntes : *dados.id;
    m_novo = false;
    Carrega();
    seleciona(voltaPara);
}

void TfrmPermissoes_userV2::cancelar() {
    edtConfirmacao->clear();
    // The argument is worked out before seleciona resets m_novo. Typed values are dropped because
    // the fields are refilled from m_lista, without reading m_usuarios again.
    seleciona(m_novo ? m_idAntes : (atual() ? atual()->id : 0));
}

void TfrmPermissoes_userV2::apagar() {
    const auto usuario = atual();
    if (!usuario || !widgets::PerguntaSimNao("Tem certeza que deseja deletar?", this)) return;
    m_usuarios.Apaga(usuario->id);
    // The deleted id is no longer found, so the first remaining row becomes current, or none if
    // the list is empty.
    Carrega();
}

void TfrmPermissoes_userV2::ativar() {
    // atual() returns a copy, so the id stays valid after Carrega replaces m_lista.
    const auto usuario = atual();
    if (!usuario) return;
    m_usuarios.AlternaAtivo(usuario->id);
    Carrega();
    seleciona(usuario->id);
}

}  // namespace programador
