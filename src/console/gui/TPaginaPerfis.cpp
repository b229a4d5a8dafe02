/*
 * Lets the operator browse profiles in a grid and create, change or delete one through a small
 * state machine. The page is in Lista, Novo or Edicao, and defineModo is the one place that
 * switches and sets the buttons, grid and name field to match. Rows come from m_lista, whose
 * positions match the grid's rows. An edit works on the copy m_editado, which reaches the database
 * in Salvar, directly or through Acessos. Showing the page loads the rows, and a save or a delete
 * reads them again.
 */
#include "console/gui/TPaginaPerfis.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "console/ProtegeOperacao.h"
#include "console/TEdicaoAcessos.h"
#include "console/gui/BalaoDeErro.h"
#include "console/gui/TBotoesCadastro.h"
#include "console/gui/TfrmAcessos.h"

namespace console {

namespace {
const QString CampoObrigatorio = QStringLiteral("Este campo deve ser preenchido");
constexpr int TamanhoNome = 15;
}  // namespace

TPaginaPerfis::TPaginaPerfis(dados::TAcessoBD& acesso, IMensagens& mensagens, QWidget* parent)
    : QWidget(parent), m_perfis(acesso), m_mensagens(mensagens) {
    auto* layout = new QHBoxLayout(this);
    m_grade = new QTableWidget(0, 1, this);
    m_grade->setHorizontalHeaderLabels({"Descrição"});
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
    campos->addRow("Descrição:", edtNome);
    lado->addLayout(campos);
    auto* linhaBotoes = new QVBoxLayout;
    m_botoes = new TBotoesCadastro({"Novo", "Editar", "Salvar", "Cancelar", "Apagar", "Acessos"}, *linhaBotoes, this);
    lado->addLayout(linhaBotoes);
    layout->addLayout(lado);

    const TBotoesCadastro& b = *m_botoes;
    connect(b["Novo"], &QPushButton::clicked, this, &TPaginaPerfis::Novo);
    connect(b["Editar"], &QPushButton::clicked, this, &TPaginaPerfis::Editar);
    connect(b["Salvar"], &QPushButton::clicked, this, &TPaginaPerfis::Salvar);
    connect(b["Cancelar"], &QPushButton::clicked, this, &TPaginaPerfis::Cancelar);
    connect(b["Apagar"], &QPushButton::clicked, this, &TPaginaPerfis::Apagar);
    connect(b["Acessos"], &QPushButton::clicked, this, &TPaginaPerfis::Acessos);
    // While a profile is being created or edited, the name field belongs to the edit, so a
    // selection change must not overwrite it. In Lista, defineModo is called again only to refresh
    // the buttons for the new selection.
    connect(m_grade, &QTableWidget::itemSelectionChanged, this, [this] {
        if (m_modo != TModo::Lista) return;
        edtNome->setText(selecionado() ? selecionado()->nome : QString());
        defineModo(TModo::Lista);
    });
    // Sets the first state of buttons and fields. No rows are read here; showEvent loads them.
    defineModo(TModo::Lista);
}

// Reloads only in Lista, so leaving the page halfway through an edit and coming back keeps what
// was typed.
void TPaginaPerfis::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (m_modo == TModo::Lista) Recarrega();
}

// The selection is kept by name, not by row, because rows shift when profiles come and go. The
// list is emptied before the read, so a failed read leaves an empty grid rather than old rows.
void TPaginaPerfis::Recarrega() {
    const QString atual = selecionado() ? selecionado()->nome : QString();
    m_lista.clear();
    ProtegeOperacao(m_mensagens, [&] { m_lista = m_perfis.Lista(); });
    m_grade->setRowCount(int(m_lista.size()));
    for (int i = 0; i < m_lista.size(); ++i) {
        m_grade->setItem(i, 0, new QTableWidgetItem(m_lista[i].nome));
        if (m_lista[i].nome == atual) m_grade->selectRow(i);
    }
    if (!selecionado() && !m_lista.isEmpty()) m_grade->selectRow(0);
    // Selecting the row that was already selected gives no signal, so the buttons are brought up
    // to date here.
    if (m_modo == TModo::Lista) defineModo(TModo::Lista);
}

std::optional<TPerfil> TPaginaPerfis::selecionado() const {
    const int linha = m_grade->currentRow();
    // The list is refilled before the grid is resized, so the current row can briefly lie past its
    // end. With 3 profiles left and row 4 still current, this gives no selection.
    if (linha < 0 || linha >= m_lista.size()) return std::nullopt;
    return m_lista[linha];
}

void TPaginaPerfis::defineModo(TModo modo) {
    m_modo = modo;
    m_botoes->Editando(modo != TModo::Lista, selecionado().has_value());
    m_grade->setEnabled(modo == TModo::Lista);
    edtNome->setEnabled(modo == TModo::Novo);
}

void TPaginaPerfis::Novo() {
    // Drops the rights left from an earlier edit, which would otherwise go into the new profile.
    m_editado = {};
    edtNome->clear();
    defineModo(TModo::Novo);
    // Comes after defineModo because a disabled field cannot take the focus.
    edtNome->setFocus();
}

void TPaginaPerfis::Editar() {
    const std::optional<TPerfil> perfil = selecionado();
    if (!perfil) return;
    m_editado = *perfil;
    defineModo(TModo::Edicao);
}

// Giving up in the rights editor ends the whole edit, not just the dialog. Accepting copies the
// three strings into m_editado and goes on to Salvar, which creates or updates according to the
// mode.
void TPaginaPerfis::Acessos() {
    if (edtNome->text().isEmpty()) {
        MostrarErroComBallonHint(edtNome, CampoObrigatorio);
        Cancelar();
        return;
    }
    TfrmAcessos editor(TEdicaoAcessos::DoPerfil(m_editado), false, this);
    if (editor.exec() != QDialog::Accepted) {
        Cancelar();
        return;
    }
    m_editado.acesso = editor.Acessos().StringAcesso();
    m_editado.permissaoProgramador = editor.Acessos().StringPermissaoProgramador();
    m_editado.permissaoMonitorar = editor.Acessos().StringPermissaoMonitorar();
    Salvar();
}

void TPaginaPerfis::Salvar() {
    if (edtNome->text().isEmpty()) {
        MostrarErroComBallonHint(edtNome, CampoObrigatorio);
        return;
    }
    if (m_modo == TModo::Novo) {
        m_editado.nome = edtNome->text();
        // Stays false both when Cria refuses and when the call fails; either way the insertion
        // ends and the typed name is lost. A failed update below stays in Edicao, so it can be
        // tried again.
        bool criado = false;
        ProtegeOperacao(m_mensagens, [&] { criado = m_perfis.Cria(m_editado, m_mensagens); });
        if (!criado) {
            Cancelar();
            return;
        }
    } else if (!ProtegeOperacao(m_mensagens, [&] { m_perfis.Atualiza(m_editado); })) {
        return;
    }
    // The mode goes back first, since the selection handler works only in Lista. Recarrega keeps
    // the earlier selection, so after an insertion the field still holds the new name until the
    // last line sets it to the selected one.
    defineModo(TModo::Lista);
    Recarrega();
    edtNome->setText(selecionado() ? selecionado()->nome : QString());
}

void TPaginaPerfis::Apagar() {
    const std::optional<TPerfil> perfil = selecionado();
    if (!perfil) return;
    ProtegeOperacao(m_mensagens, [&] { m_perfis.Apaga(perfil->nome, m_mensagens); });
    Recarrega();
}

void TPaginaPerfis::Cancelar() {
    defineModo(TModo::Lista);
    edtNome->setText(selecionado() ? selecionado()->nome : QString());
}

}  // namespace console
