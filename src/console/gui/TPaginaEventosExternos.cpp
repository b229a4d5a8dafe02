/*
 * Lists the external events in a grid and edits one at a time in the fields below it. The fields
 * are filled from the grid's cells, not from m_cadastro, which is read only in Recarrega. "Novo"
 * and "Editar" set m_codigoOriginal and open the edit; "Gravar" checks the fields and hands them
 * to Grava together with that code. The edit ends in Recarrega or in btnCancelarClick.
 */
#include "console/gui/TPaginaEventosExternos.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "console/gui/BalaoDeErro.h"
#include "console/gui/TBotoesCadastro.h"
#include "console/gui/TPintorCelula.h"

namespace console {

TPaginaEventosExternos::TPaginaEventosExternos(TCadastroEventosExternos& cadastro, QWidget* parent)
    : QWidget(parent), m_cadastro(cadastro) {
    auto* layout = new QVBoxLayout(this);
    m_grade = new QTableWidget(0, 3, this);
    m_grade->setHorizontalHeaderLabels({"COD_EVENTO", "DESCRICAO", "ENVIAR"});
    m_grade->setItemDelegate(new TPintorCelula("ENVIAR", {}, m_grade));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto* campos = new QFormLayout;
    m_codigo = new QLineEdit(this);
    m_codigo->setMaxLength(TCadastroEventosExternos::DigitosCodigo);
    m_descricao = new QLineEdit(this);
    m_enviar = new QCheckBox("Enviar este evento para software de monitoramento", this);
    campos->addRow(QString::fromUtf8("Código:"), m_codigo);
    campos->addRow(QString::fromUtf8("Descrição:"), m_descricao);
    campos->addRow(m_enviar);

    auto* botoes = new QHBoxLayout;
    m_botoes = new TBotoesCadastro({"Novo", "Editar", "Apagar", "Gravar", "Cancelar"}, *botoes, this);

    layout->addWidget(m_grade, 1);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    connect((*m_botoes)["Novo"], &QPushButton::clicked, this, &TPaginaEventosExternos::btnNovoClick);
    connect((*m_botoes)["Editar"], &QPushButton::clicked, this, &TPaginaEventosExternos::btnEditarClick);
    connect((*m_botoes)["Apagar"], &QPushButton::clicked, this, &TPaginaEventosExternos::btnApagarClick);
    connect((*m_botoes)["Gravar"], &QPushButton::clicked, this, &TPaginaEventosExternos::btnGravarClick);
    connect((*m_botoes)["Cancelar"], &QPushButton::clicked, this, &TPaginaEventosExternos::btnCancelarClick);
    connect(m_grade, &QTableWidget::currentCellChanged, this, &TPaginaEventosExternos::mostraSelecionado);
    // Comes last, as it uses the grid, the fields and the buttons made above.
    Recarrega();
}

void TPaginaEventosExternos::Recarrega() {
    const QList<dados::TEventosExternos> eventos = m_cadastro.Le();
    m_grade->setRowCount(int(eventos.size()));
    for (int i = 0; i < eventos.size(); ++i) {
        // The grid owns its items and deletes those that are replaced here.
        m_grade->setItem(i, 0, new QTableWidgetItem(eventos[i].Cod_Evento()));
        m_grade->setItem(i, 1, new QTableWidgetItem(eventos[i].Descricao()));
        // mostraSelecionado reads this text back: "T" checks the box.
        m_grade->setItem(i, 2, new QTableWidgetItem(eventos[i].Enviar() ? "T" : "F"));
    }
    editando(false);
    // Called directly, since new items in the same current row emit no currentCellChanged.
    mostraSelecionado();
}

void TPaginaEventosExternos::mostraSelecionado() {
    const int linha = m_grade->currentRow();
    // With no current cell currentRow is -1: the texts are emptied and the box is unchecked.
    const bool ha = linha >= 0 && linha < m_grade->rowCount();
    m_codigo->setText(ha ? m_grade->item(linha, 0)->text() : QString());
    m_descricao->setText(ha ? m_grade->item(linha, 1)->text() : QString());
    m_enviar->setChecked(ha && m_grade->item(linha, 2)->text() == "T");
}

void TPaginaEventosExternos::editando(bool sim) {
    m_botoes->Editando(sim);
    for (QWidget* c :
         {static_cast<QWidget*>(m_codigo), static_cast<QWidget*>(m_descricao), static_cast<QWidget*>(m_enviar)})
        c->setEnabled(sim);
    // The selection must not move during an edit, as mostraSelecionado would write over what was
    // typed.
    m_grade->setEnabled(!sim);
}

void TPaginaEventosExternos::btnNovoClick() {
    // The grid keeps its current row meanwhile, so that cancelling shows that row again.
    m_codigoOriginal.clear();
    m_codigo->clear();
    m_descricao->clear();
    m_enviar->setChecked(true);
    editando(true);
}

void TPaginaEventosExternos::btnEditarClick() {
    // Without a current row item() would return null.
    if (m_grade->currentRow() < 0) return;
    m_codigoOriginal = m_grade->item(m_grade->currentRow(), 0)->text();
    editando(true);
}

void TPaginaEventosExternos::btnApagarClick() {
    if (m_grade->currentRow() >= 0) m_cadastro.Apaga(m_grade->item(m_grade->currentRow(), 0)->text());
    // Reads the list again whatever Apaga did, so that the grid follows what is stored.
    Recarrega();
}

void TPaginaEventosExternos::btnGravarClick() {
    // A problem leaves the edit open with the typed text, and the balloon points at the field it
    // concerns.
    if (const auto problema = TCadastroEventosExternos::Valida(m_codigo->text(), m_descricao->text())) {
        MostrarErroComBallonHint(
            problema->campo == TCadastroEventosExternos::TProblema::Campo::Codigo ? m_codigo : m_descricao,
            problema->texto);
        return;
    }
    dados::TEventosExternos evento;
    evento.setCod_Evento(m_codigo->text());
    evento.setDescricao(m_descricao->text());
    evento.setEnviar(m_enviar->isChecked());
    // The code itself may have been edited: changing "10" to "11" passes an event with "11" and
    // the original "10". If Grava answers false, the edit stays open and nothing typed is lost.
    if (m_cadastro.Grava(evento, m_codigoOriginal)) Recarrega();
}

void TPaginaEventosExternos::btnCancelarClick() {
    // Needs no new read: the grid still has the values as last read, and they replace the typed
    // ones.
    editando(false);
    mostraSelecionado();
}

}  // namespace console
