/*
 * Runs the main window of local work: a tool bar and a grid that shows the clients of m_lista
 * through m_modelo. The grid's selection sets the list's current client, on which Editar and
 * Apagar act, while Novo acts on the model kept in m_modeloEscolhido. For a client, the data
 * module opens its tables, m_fabrica makes the editor and monitor, and once the editor closes the
 * tables are closed and recarrega brings the grid up to date. The database work of these actions
 * runs inside protegido, which turns exceptions into a message box.
 */
#include "programmer/gui/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <exception>

#include "link/Conversoes.h"
#include "link/TDM.h"
#include "link/TTransporteRelay.h"
#include "programmer/DecisaoLogin.h"
#include "programmer/JanelasPorProduto.h"
#include "programmer/Permissoes.h"
#include "programmer/gui/TFabricaJanelas.h"
#include "widgets/CaixaMensagem.h"
#include "widgets/TBalao.h"
#include "widgets/TCabecalhoGrade.h"
#include "widgets/ThemedDBGrid.h"

namespace programador {

namespace {

constexpr int kColunaGrupo = 1;
constexpr int kPeriodoRelayMs = 1000;
// The module editors' Tag: a new or an existing record.
constexpr int kSemTag = -1;
constexpr int kRegistroNovo = 0;
constexpr int kRegistroExistente = 1;

}  // namespace

TfrmMain::TfrmMain(enlace::TDM& dm, TFabricaJanelas& fabrica, enlace::TTransporteRelay* relay, QWidget* parent)
    : QMainWindow(parent), m_dm(dm), m_fabrica(fabrica), m_relay(relay), m_lista(dm), m_modelo(m_lista) {
    setObjectName(kClasse);
    // The bar and the grid come first: MostraLixeira and recarrega below use the buttons and the
    // grid made here.
    montaBarra();
    montaGrade();
    m_lista.Abre();
    // The data module marks the trash at each reload of the groups; the first
    // one ran before this window could be told.
    MostraLixeira(m_dm.ContaPaineisGrupo(2) > 0);
    recarrega();
    m_tmrRelay.callOnTimeout(this, &TfrmMain::mostraRelay);
    m_tmrRelay.start(kPeriodoRelayMs);
    resize(900, 500);
}

void TfrmMain::montaBarra() {
    auto* barra = addToolBar("Principal");
    barra->setMovable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_novo = new QToolButton(barra);
    m_novo->setText("Novo");
    // The arrow opens the model menu; a click on the button itself goes on with the model chosen
    // before, if there is one.
    m_novo->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(m_novo);
    for (const TModeloMenu& m : ModelosMenu())
        menu->addAction(QString::fromUtf8(m.titulo), this, [this, produto = m.produto] { EscolheModelo(produto); });
    m_novo->setMenu(menu);
    connect(m_novo, &QToolButton::clicked, this, &TfrmMain::JVArwbtnNovoClick);
    barra->addWidget(m_novo);
    m_editar = barra->addAction("Editar", this, &TfrmMain::btnEditarClick);
    m_apagar = barra->addAction("Apagar", this, &TfrmMain::btnApagarClick);
    m_config = barra->addAction(QString::fromUtf8("Configurações"), this, &TfrmMain::btnConfigClick);
    m_sair = barra->addAction("Sair", this, &TfrmMain::btnSairClick);
    m_iconeRelay = new QLabel(barra);
    m_iconeRelay->setPixmap(QPixmap(":/principal/RELAY.png"));
    m_iconeRelay->setObjectName("imgRelay");
    m_iconeRelay->setToolTip("Conectado ao receptor");
    // A widget in a tool bar shows and hides through its action.
    m_acaoRelay = barra->addWidget(m_iconeRelay);
    m_acaoRelay->setVisible(false);
}

void TfrmMain::montaGrade() {
    m_grade = new widgets::ThemedDBGrid(this);
    m_grade->setObjectName("dbGrdPrincipal");
    m_grade->DefineTitulosBotoes(false);  // the main window keeps the standard grid
    m_grade->setModel(&m_modelo);
    // Hidden only after setModel, when the header has the section. The other columns keep their
    // numbers, so a header click still names the right one.
    m_grade->setColumnHidden(kColunaGrupo, true);
    setCentralWidget(m_grade);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmMain::OrdenaPorColuna);
    connect(m_grade, &QAbstractItemView::doubleClicked, this, &TfrmMain::btnEditarClick);
    // setModel brings a new selection model, so this connection must follow it. Without a current
    // row, atual.row() is -1.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { m_lista.setLinhaAtual(atual.row()); });
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored; they must not drop the chosen model or the sort order.
    if (event->spontaneous()) return;
    setWindowTitle(QApplication::applicationDisplayName());
    m_modeloEscolhido = kNenhumModelo;
    OrdenaPorColuna(0);
}

// The grid reads the list again; the current client stays selected and the
// buttons that need a client follow the list.
void TfrmMain::recarrega() {
    // Taken before the refresh, because the grid's selection changes write the current row back
    // into m_lista. It is set again below, also when negative, where no row is selected.
    const int atual = m_lista.Consulta().Atual();
    m_modelo.Atualiza();
    if (atual >= 0) m_grade->selectRow(atual);
    m_lista.setLinhaAtual(atual);
    const bool temClientes = !m_lista.Vazia();
    m_editar->setEnabled(temClientes);
    m_apagar->setEnabled(temClientes);
}

// Asked once a second by m_tmrRelay; without a relay the icon stays hidden.
void TfrmMain::mostraRelay() { m_acaoRelay->setVisible(m_relay && m_relay->Vinculado()); }

void TfrmMain::MostraLixeira(bool cheia) {
    m_apagar->setIcon(QIcon(cheia ? ":/principal/LIXEIRACHEIA.png" : ":/principal/LIXEIRAVAZIA.png"));
}

// Qt does not support exceptions that leave a slot, so they end here. The rest of acao is skipped
// after a failure, but the caller's code after protegido still runs.
void TfrmMain::protegido(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const std::exception& e) {
        widgets::MensagemErro(QString::fromUtf8(e.what()), this);
    }
}

// The choice lasts until the window is next shown by the program, so further clicks on Novo need
// no menu.
void TfrmMain::EscolheModelo(int produto) {
    m_modeloEscolhido = produto;
    m_dm.VelocidadeCabo = VelocidadeCabo(produto);
    JVArwbtnNovoClick();
}

void TfrmMain::JVArwbtnNovoClick() {
    // The device list case uses m_relay unchecked, so AcaoNovo may answer ListaDispositivos only
    // when its second argument is true.
    switch (AcaoNovo(m_modeloEscolhido, m_relay && m_relay->Vinculado())) {
        case TAcaoNovo::EditorModulo: return protegido([this] { editorModulo(); });
        case TAcaoNovo::ListaDispositivos:
            m_relay->PedeListaDispositivos();
            // A list window made earlier is shown again; a second one is not made while this
            // window has a direct child of that name.
            if (QWidget* lista = findChild<QWidget*>("TfrmListaImei", Qt::FindDirectChildrenOnly))
                lista->show();
            else if (QWidget* nova = m_fabrica.Cria("TfrmListaImei", this))
                nova->show();
            return;
        case TAcaoNovo::NovoCliente: return AbreNovoCliente({});
        case TAcaoNovo::EscolhaModelo:
            widgets::TBalao::DaJanela(m_novo).mostra(m_novo, QApplication::applicationDisplayName(),
                                                     TextoEscolhaModelo(), kDuracaoBalaoModeloMs);
            return;
    }
}

// The LK70, receiver and T520 Ethernet editors on a new row (Tag 0).
void TfrmMain::editorModulo() {
    m_dm.Produto = m_modeloEscolhido;
    QWidget* editor = m_fabrica.Cria(JanelasDaLista(m_modeloEscolhido).editor, this);
    if (!editor) return;
    // Inserted after the editor is made, so a model without a window leaves the data set
    // untouched.
    m_dm.DtSetPainel.Insere();
    editor->setProperty("Tag", kRegistroNovo);
    MostraJanela(editor);
    // The editor goes before its data set is closed.
    delete editor;
    m_dm.DtSetPainel.Fecha();
}

void TfrmMain::AbreNovoCliente(const QString& entrada) {
    const TJanelasProduto janelas = JanelasNovoCliente(m_modeloEscolhido);
    // Also from the device list, which stays open while other clients are
    // edited: the new record is of the chosen model, whatever was open last.
    m_dm.Produto = enlace::ProdutoPadrao(m_modeloEscolhido);
    protegido([&] {
        // Checked before the tables open, so that no insertion is begun for a product without an
        // editor.
        if (!m_fabrica.Existe(janelas.editor)) {
            m_fabrica.Cria(janelas.editor);  // logs the missing window
            return;
        }
        m_dm.AbreTabelas("Abrir", "Inserir", IdentificadorDaEntrada(entrada));
        abreEditor(janelas.editor, janelas.monitor, kSemTag);
        m_dm.AbreTabelas("Fechar", {}, {});
    });
    // Outside protegido, so that the grid is read again after a failure too.
    recarrega();
}

void TfrmMain::btnEditarClick() {
    if (m_lista.Vazia()) return;
    protegido([this] {
        // Opened first: the cable speed and the windows follow m_dm.Produto as it stands with the
        // tables open, not as an earlier Novo left it.
        m_dm.AbreTabelas("Abrir", "Editar", {});
        m_dm.VelocidadeCabo = VelocidadeCabo(m_dm.Produto);
        const TJanelasProduto janelas = JanelasDaLista(m_dm.Produto);
        // Product 7, for example, gets Tag 1; product 3 gets kSemTag, for which abreEditor sets no
        // property at all.
        const bool modulo = m_dm.Produto == 2 || m_dm.Produto == 7 || m_dm.Produto == 8;
        abreEditor(janelas.editor, janelas.monitor, modulo ? kRegistroExistente : kSemTag);
        m_dm.AbreTabelas("Fechar", {}, {});
    });
    recarrega();
}

// The editor modally with its monitor; both are freed when it closes.
void TfrmMain::abreEditor(const QString& classeEditor, const QString& classeMonitor, int tag) {
    QWidget* editor = m_fabrica.Cria(classeEditor, this);
    if (!editor) return;
    // Made before the editor is shown, so that it exists while the editor runs. It may be null for
    // a product without a monitor; deleting null does nothing.
    QWidget* monitor = m_fabrica.Cria(classeMonitor, this);
    if (tag != kSemTag) editor->setProperty("Tag", tag);
    MostraJanela(editor);
    delete monitor;
    delete editor;
}

void TfrmMain::btnApagarClick() {
    // Read before the question, so the client deleted is the one that was current when the user
    // clicked. 0 means there is none.
    const int idPainel = m_lista.IdPainelAtual();
    if (idPainel == 0) return;
    if (!widgets::PerguntaSimNao("Tem certeza que deseja apagar este registro?", this)) return;
    protegido([&] { m_lista.ApagaCliente(idPainel); });
    recarrega();
}

void TfrmMain::btnConfigClick() {
    // Checked at the click: the button stays enabled, and a user without the permission gets the
    // message instead of the window.
    if (!Permitido(m_dm.PermissoesUsuario, EPermissao::Configuracoes)) {
        widgets::MensagemAviso(QString::fromUtf8(kSemPermissao), this);
        return;
    }
    if (QWidget* config = m_fabrica.Cria("TFrmConfig", this)) {
        MostraJanela(config);
        delete config;
    }
}

void TfrmMain::btnSairClick() {
    if (widgets::PerguntaSimNao("Tem certeza que deseja sair do software?", this)) close();
}

void TfrmMain::OrdenaPorColuna(int coluna) {
    protegido([&] { m_lista.OrdenaPorColuna(coluna); });
    recarrega();
    // The mark comes from what the list reports, not from coluna, so after a failed sort it still
    // follows the list's own state.
    m_grade->MostraOrdem(m_lista.ColunaOrdenada(), m_lista.Ascendente() ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_grade->AlargaParaTitulo(coluna);
}

}  // namespace programador
