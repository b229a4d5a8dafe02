/*
 * Shows the event list in a grid and lets the user sort it, select rows and delete them. The list
 * is opened when the page shows and closed when it hides, and each operation on it is followed by
 * Atualiza, which resets the model and puts the grid back on the list's current row. Moving in the
 * grid writes that row back to the list, so the two stay in step. Opening, sorting, deleting and
 * reopening run through protegido, which turns an exception into a message box.
 */
#include "programmer/editors/gui/TPaginaBufferEventos.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>
#include <exception>

#include "link/TConsulta.h"
#include "widgets/CaixaMensagem.h"
#include "widgets/ThemedDBGrid.h"

namespace programador {

TPaginaBufferEventos::TPaginaBufferEventos(enlace::TDM& dm, QWidget* parent)
    : QWidget(parent),
      m_lista(dm),
      m_modelo(m_lista.Consulta()),
      m_grade(new widgets::ThemedDBGrid(this)),
      m_apagar(new QPushButton("Apagar", this)),
      m_selecionarTudo(new QAction("Selecionar Tudo", m_grade)),
      m_botoes(new QHBoxLayout) {
    m_grade->setObjectName("dbgBuffer");
    m_grade->DefineTitulosBotoes(false);  // the editors keep the standard grid
    m_grade->setModel(&m_modelo);
    m_grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grade->DefineDestaqueAtual(widgets::TDestaqueAtual::Italico);
    m_selecionarTudo->setObjectName("popmnuSelecionarTudo");
    m_selecionarTudo->setShortcut(QKeySequence::SelectAll);
    // The shortcut works only while the grid itself has the focus, so Ctrl+A in another field
    // keeps its usual meaning.
    m_selecionarTudo->setShortcutContext(Qt::WidgetShortcut);
    m_grade->addAction(m_selecionarTudo);
    m_grade->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_apagar->setObjectName("btnBufferApagar");
    m_apagar->setEnabled(false);

    m_botoes->addStretch();
    m_botoes->addWidget(m_apagar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grade);
    layout->addLayout(m_botoes);

    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TPaginaBufferEventos::dbgBufferTitleClick);
    connect(m_selecionarTudo, &QAction::triggered, this, &TPaginaBufferEventos::popmnuSelecionarTudoClick);
    connect(m_apagar, &QPushButton::clicked, this, &TPaginaBufferEventos::btnBufferApagarClick);
    // setModel gives the view a new selection model, so these two connections must come after it.
    connect(m_grade->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TPaginaBufferEventos::habilitaApagar);
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { m_lista.setLinhaAtual(atual.row()); });
}

void TPaginaBufferEventos::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when the window is minimised and
    // restored. The page was not left then, so the list stays as it is; hideEvent makes the same
    // test.
    if (event->spontaneous()) return;
    protegido([this] { m_lista.Abre(); });
    // Runs even when opening failed, so the grid shows the list's actual state after the message.
    Atualiza();
    m_grade->resizeColumnsToContents();
}

void TPaginaBufferEventos::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    m_lista.Fecha();
    Atualiza();
}

// The grid reads the list again, on the list's current row.
void TPaginaBufferEventos::Atualiza() {
    // Read before the reset, which clears the grid's own current index.
    const int atual = m_lista.Consulta().Atual();
    m_modelo.Atualiza();
    // The current row is not selected by becoming current: "Apagar" takes
    // only rows the user selected.
    if (atual >= 0) {
        // This comes back through currentRowChanged and sets the same row in the list again, which
        // changes nothing.
        m_grade->selectionModel()->setCurrentIndex(m_modelo.index(atual, 0), QItemSelectionModel::NoUpdate);
        m_grade->scrollTo(m_modelo.index(atual, 0));
    }
    // A model reset clears the selection without emitting selectionChanged, so the button has to
    // be updated by hand.
    habilitaApagar();
}

void TPaginaBufferEventos::habilitaApagar() { m_apagar->setEnabled(!linhasSelecionadas().isEmpty()); }

QList<int> TPaginaBufferEventos::linhasSelecionadas() const {
    QList<int> linhas;
    // selectedRows gives a row only when all its columns are selected; a single selected cell does
    // not count.
    for (const QModelIndex& linha : m_grade->selectionModel()->selectedRows()) linhas << linha.row();
    return linhas;
}

void TPaginaBufferEventos::dbgBufferTitleClick(int coluna) {
    protegido([&] { m_lista.OrdenaPorColuna(coluna); });
    Atualiza();
    // A negative column means the list is not sorted, so there is no heading to mark. After a
    // failed sort the mark follows whatever order the list still reports.
    if (m_lista.ColunaOrdenada() < 0) return;
    m_grade->MostraOrdem(m_lista.ColunaOrdenada(), m_lista.Ascendente() ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_grade->AlargaParaTitulo(m_lista.ColunaOrdenada());
}

void TPaginaBufferEventos::popmnuSelecionarTudoClick() { m_grade->selectAll(); }

void TPaginaBufferEventos::btnBufferApagarClick() {
    const qsizetype quantidade = linhasSelecionadas().size();
    // The button is disabled without a selection, but this method is public and can be called
    // directly.
    if (quantidade == 0) return widgets::MensagemAviso("Selecione um evento", this);
    if (widgets::PerguntaSimNao(TBufferEventos::Pergunta(int(quantidade)), this)) ApagaEventosSelecionados();
}

void TPaginaBufferEventos::ApagaEventosSelecionados() {
    protegido([this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor on an exception too. The guard ends before protegido's handler runs,
        // so the error box appears with the normal cursor.
        const auto restaura = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // The row numbers refer to the list as the grid shows it now, so they must be taken before
        // the list is reopened and the model reset.
        m_lista.Apaga(linhasSelecionadas());
    });
    // A separate protected call, so the list is reopened even when the deletion failed.
    protegido([this] { m_lista.Reabre(); });
    Atualiza();
}

void TPaginaBufferEventos::protegido(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const std::exception& e) {
        widgets::MensagemErro(QString::fromUtf8(e.what()), this);
    }
}

}  // namespace programador
