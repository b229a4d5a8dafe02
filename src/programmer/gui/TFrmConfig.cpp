/*
 * Builds the settings dialog as a two-column table beside a stack of pages, tied together by
 * index: row n of the table shows page n of the stack. Each hospeda call adds one page and one
 * row, so the order of the calls in the constructor fixes the numbers used by Pagina and by the
 * row pictures. The users page's edit signal switches btnFechar, and reject reads that button's
 * state, so the button itself records whether the dialog may close.
 */
#include "programmer/gui/TFrmConfig.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "link/gui/TfrmConfigModem.h"
#include "programmer/gui/TfrmCabecalhoRelatorio.h"
#include "programmer/gui/TfrmPermissoes_userV2.h"

namespace programador {

namespace {

constexpr int kColunaIcone = 0;
constexpr int kColunaTexto = 1;
constexpr int kLarguraIcone = 32;
constexpr int kAlturaLinha = 40;
constexpr int kLarguraLista = 190;

}  // namespace

// CustomizeWindowHint drops the default title bar buttons and the flags name no close button, so
// the title bar offers none.
TFrmConfig::TFrmConfig(dados::TAcessoBD& acesso, TCadastroUsuarios& usuarios, const platform::MapaDePortas& portas,
                       QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowContextHelpButtonHint),
      lstOpcoes(new QTableWidget(0, 2, this)),
      pgcPaginas(new QStackedWidget(this)),
      btnFechar(new QPushButton("Fechar", this)),
      m_perfis(acesso) {
    setWindowTitle(QString::fromUtf8("Configurações"));
    lstOpcoes->horizontalHeader()->hide();
    lstOpcoes->verticalHeader()->hide();
    lstOpcoes->setShowGrid(false);
    lstOpcoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstOpcoes->setSelectionMode(QAbstractItemView::SingleSelection);
    lstOpcoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstOpcoes->setColumnWidth(kColunaIcone, kLarguraIcone);
    lstOpcoes->horizontalHeader()->setSectionResizeMode(kColunaTexto, QHeaderView::Stretch);
    lstOpcoes->verticalHeader()->setDefaultSectionSize(kAlturaLinha);
    lstOpcoes->setFixedWidth(kLarguraLista);
    lstOpcoes->setStyleSheet("QTableWidget::item { padding-left: 5px; }");

    auto* usuariosPagina = new TfrmPermissoes_userV2(usuarios);
    hospeda(new enlace::TfrmConfigModem(m_perfis, portas), "Modem");
    hospeda(new TfrmCabecalhoRelatorio(acesso), QString::fromUtf8("Cabeçalho relatório"));
    hospeda(usuariosPagina, QString::fromUtf8("Usuários"));
    connect(usuariosPagina, &TfrmPermissoes_userV2::ModoEdicao, btnFechar,
            [this](bool editando) { btnFechar->setEnabled(!editando); });
    // The signal carries row, column and the previous cell, and setCurrentIndex takes just the
    // first value, the row. A click on "Usuários" sends 2 and shows page 2.
    connect(lstOpcoes, &QTableWidget::currentCellChanged, pgcPaginas, &QStackedWidget::setCurrentIndex);
    lstOpcoes->setCurrentCell(0, kColunaTexto);
    pgcPaginas->setCurrentIndex(0);

    connect(btnFechar, &QPushButton::clicked, this, &TFrmConfig::reject);
    auto* paginas = new QHBoxLayout;
    paginas->addWidget(lstOpcoes);
    paginas->addWidget(pgcPaginas, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(paginas, 1);
    layout->addLayout(botoes);
}

// A page of the stack holds the window, filling it; its row shows the
// page's picture ("CONFIG" and the row's number) and text.
void TFrmConfig::hospeda(QWidget* janela, const QString& texto) {
    // The count before the insertion is the new row's number: the first call gets 0 and loads
    // CONFIG0.png. Table and stack both start empty and grow together, so the page gets the same
    // index.
    const int linha = lstOpcoes->rowCount();
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(janela);
    pgcPaginas->addWidget(pagina);

    lstOpcoes->insertRow(linha);
    auto* icone = new QLabel;
    icone->setPixmap(QPixmap(QStringLiteral(":/config/CONFIG%1.png").arg(linha)));
    icone->setAlignment(Qt::AlignCenter);
    // Clicks on the picture pass through to the table, so they select the row as clicks on the
    // text do.
    icone->setAttribute(Qt::WA_TransparentForMouseEvents);
    lstOpcoes->setItem(linha, kColunaIcone, new QTableWidgetItem);
    lstOpcoes->setCellWidget(linha, kColunaIcone, icone);
    auto* item = new QTableWidgetItem(texto);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lstOpcoes->setItem(linha, kColunaTexto, item);
}

// An index outside the stack, such as -1 or 3, gives nullptr. The search stops at direct children
// because the hosted window has child widgets of its own.
QWidget* TFrmConfig::Pagina(int linha) const {
    QWidget* pagina = pgcPaginas->widget(linha);
    return pagina ? pagina->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

int TFrmConfig::PaginaAtual() const { return pgcPaginas->currentIndex(); }

// QDialog also routes Esc here, so testing the button blocks that way out too while a user is
// being edited.
void TFrmConfig::reject() {
    if (btnFechar->isEnabled()) QDialog::reject();
}

}  // namespace programador
