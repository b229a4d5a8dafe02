/*
 * Builds a device grid with a row of buttons for one kind of wireless device and hands the clicks
 * to TSemFioZentra32 with that kind and, for an edit or a delete, the row. Changes come back the
 * other way: tabelaMudou for the same kind resets the model, and that reset then restores the
 * selected row and the column widths. The table's current row is shared state, written from the
 * grid's row before an edit or a delete and read back after a reset.
 */
#include "programmer/editors/gui/TGradeSemFio.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "programmer/editors/TSemFioZentra32.h"
#include "programmer/editors/TiposSemFio.h"
#include "programmer/editors/gui/TModeloDispositivos.h"
#include "widgets/TBalao.h"
#include "widgets/ThemedDBGrid.h"

namespace programador {

using enlace::TTipoDispositivo;

namespace {

constexpr int kBalaoAprenderTodosMs = 3000;
constexpr int kFolgaColuna = 16;

// The buttons' names by kind, in the order of the buttons' captions.
struct TNomesBotoes {
    TTipoDispositivo tipo;
    const char* grade;
    const char* botoes[6];
};
constexpr TNomesBotoes kNomes[] = {
    {TTipoDispositivo::Sensor,
     "grdSensores",
     {"btnApreenderSensores", "btnEditarZona", "btnApagarSensor", "btnApagaTodosSensores", "btn1AtualizarSensores",
      "btnApreendeSensorArquivo"}},
    {TTipoDispositivo::Controle,
     "grdControles",
     {"btnAprenderControle", "btnEditarControle", "btnApagarControle", "btnApagarTodosControles",
      "btnAtualizarControle", "btnApreendeControleArquivo"}},
    {TTipoDispositivo::Teclado,
     "grdTeclados",
     {"btnAprenderTeclado", "btnEditarTeclado", "btnApagarTeclado", "btnApagarTodosTeclados", "btnAtualizarTeclado",
      "btnApreendeTecladoArquivo"}},
};
// Captions, object names and the constructor's acoes are paired by position, so a change of order
// here must be made in all three.
const char* const kLegendas[] = {" Aprender ", "Editar", "Apagar", "Apagar Todos", "Atualizar", "Aprender Todos"};

const TNomesBotoes& Nomes(TTipoDispositivo tipo) {
    for (const TNomesBotoes& n : kNomes)
        if (n.tipo == tipo) return n;
    // A kind without an entry gets the sensors' names, so the returned reference is to a static
    // entry in either case.
    return kNomes[0];
}

}  // namespace

TGradeSemFio::TGradeSemFio(TSemFioZentra32& semFio, TTipoDispositivo tipo, QWidget* parent)
    : QWidget(parent),
      m_semFio(semFio),
      m_tipo(tipo),
      m_modelo(new TModeloDispositivos(semFio.tabela(tipo), tipo, this)),
      m_grade(new widgets::ThemedDBGrid(this)) {
    const TNomesBotoes& nomes = Nomes(tipo);
    m_grade->setObjectName(nomes.grade);
    m_grade->DefineTitulosBotoes(false);  // the editors keep the standard grid
    m_grade->setModel(m_modelo);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    // The scroll bar shows after the first click on a cell.
    m_grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_grade, &QAbstractItemView::clicked, this,
            [this] { m_grade->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded); });
    connect(m_grade, &QAbstractItemView::doubleClicked, this, [this] { m_semFio.Editar(m_tipo, linhaAtual()); });
    connect(&semFio, &TSemFioZentra32::tabelaMudou, this, [this](TTipoDispositivo mudou) {
        // The signal carries the kind that changed; a grid of another kind keeps its rows,
        // selection and widths.
        if (mudou == m_tipo) m_modelo->Atualiza();
    });
    // Connected after setModel, which connects the view's own reset handler. Slots run in
    // connection order, so the row is selected once the view has dropped its old selection; the
    // other way round the selection would be lost.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        const int atual = m_semFio.tabela(m_tipo).Atual();
        // A negative value means the table has no current row, and nothing is selected.
        if (atual >= 0) m_grade->selectRow(atual);
        ajustaColunas();
    });
    ajustaColunas();

    // connect copies each function into its connection, so this local array may end with the
    // constructor.
    const std::function<void()> acoes[] = {
        [this] { m_semFio.Aprender(m_tipo); },
        [this] { m_semFio.Editar(m_tipo, linhaAtual()); },
        [this] { m_semFio.Apagar(m_tipo, linhaAtual()); },
        [this] { m_semFio.ApagarTodos(m_tipo); },
        [this] { m_semFio.Atualizar(m_tipo); },
        [this] { m_semFio.AprenderTodos(m_tipo); },
    };
    auto* botoes = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        auto* botao = new QPushButton(QString::fromUtf8(kLegendas[i]), this);
        botao->setObjectName(nomes.botoes[i]);
        connect(botao, &QPushButton::clicked, this, acoes[i]);
        botoes->addWidget(botao);
        m_botoes << botao;
    }
    botoes->addStretch();
    m_aprenderTodos = m_botoes.last();
    m_aprenderTodos->installEventFilter(this);

    // The page that holds it gives the margins.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grade);
    layout->addLayout(botoes);
}

void TGradeSemFio::ajustaColunas() {
    // The current row is drawn in bold: room for its texts too. The last
    // column takes the rest of the width.
    for (int c = 0; c + 1 < m_modelo->columnCount(); ++c) {
        // Fitting to the contents first discards the room added last time, so repeated resets do
        // not widen the columns. A column that fits at 80 pixels ends at 96 each time.
        m_grade->resizeColumnToContents(c);
        m_grade->setColumnWidth(c, m_grade->columnWidth(c) + kFolgaColuna);
    }
}

// Besides returning the row, this makes the grid's row the table's current one, so the reset after
// an edit or a delete selects from there. The result can be negative when neither the grid nor the
// table has a current row.
int TGradeSemFio::linhaAtual() const {
    // With no row chosen in the grid, the table's current row.
    const int linha = m_grade->currentIndex().row();
    if (linha < 0) return m_semFio.tabela(m_tipo).Atual();
    m_semFio.tabela(m_tipo).setAtual(linha);
    return linha;
}

void TGradeSemFio::HabilitaBotoes(bool habilitar) {
    for (QPushButton* botao : m_botoes) botao->setEnabled(habilitar);
}

bool TGradeSemFio::eventFilter(QObject* objeto, QEvent* evento) {
    // The event is only observed: the base class's result is returned, so the button still gets
    // its Enter event and draws its hover state.
    if (objeto == m_aprenderTodos && evento->type() == QEvent::Enter)
        widgets::TBalao::DaJanela(m_aprenderTodos)
            .mostra(m_aprenderTodos, m_aprenderTodos->text(), QString::fromUtf8(TipoSemFio(m_tipo).balaoAprenderTodos),
                    kBalaoAprenderTodosMs);
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace programador
