/*
 * Joins the model, the link to the module and the two panels in one window. FormCreate builds the
 * menus, bars and editor first, then reads the settings and creates the link, which needs the port
 * number and the toolbar buttons. Changes of the model come back through atualiza() and changes of
 * the link through atualizaBotoes(), while the user's link commands leave as signals connected to
 * the protocol. An event filter on the whole application looks after the focus of the client
 * field, the wheel and the double click on the editor's background.
 */
#include "moduleprogrammer/gui/TfrmMainProgramadorT520.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <stdexcept>

#include "moduleprogrammer/ArquivoProgramacao.h"
#include "moduleprogrammer/ListaPortasSeriais.h"
#include "moduleprogrammer/TProtocoloModulo.h"
#include "moduleprogrammer/TSessaoRelay.h"
#include "moduleprogrammer/TTransporteSerialModulo.h"
#include "moduleprogrammer/VerificacaoEnvio.h"
#include "moduleprogrammer/gui/TFrmTesteEnvioComando.h"
#include "moduleprogrammer/gui/TFrmTesteEnvioComando_nesko.h"
#include "moduleprogrammer/gui/TPainelProgramacao.h"
#include "moduleprogrammer/gui/TValidadorCampo.h"
#include "moduleprogrammer/gui/TfrmConfig.h"
#include "moduleprogrammer/gui/TfrmProgressao.h"
#include "platform/VersaoPrograma.h"
#include "widgets/CaixaMensagem.h"
#include "widgets/TBalao.h"

namespace t520 {

namespace {

constexpr int kPassoDaRoda = 20;  // pixels the editor scrolls for a wheel step
constexpr int kBalaoMs = 10000;

// The values are matched by position, so their order must follow that of TModo.
TModeloModulo::TModo modoDe(const TLinhaDeComando& l) { return {l.modoSerial, l.nesko, l.versao13}; }

// A toolbar button; one not visible is hidden through its toolbar action.
QToolButton* botao(QToolBar* barra, const char* nome, const QString& texto, bool visivel = true) {
    auto* b = new QToolButton(barra);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addWidget(b)->setVisible(visivel);
    return b;
}

}  // namespace

// The settings dialog gets m_pasta and not the parameter, whose content has been moved away by
// then. Balloon and dialog are children of the window, and Qt deletes them with it.
TfrmMainProgramadorT520::TfrmMainProgramadorT520(const TLinhaDeComando& linha, QString pasta, QWidget* parent)
    : QMainWindow(parent),
      m_linha(linha),
      m_pasta(std::move(pasta)),
      m_modelo(modoDe(linha)),
      m_balao(new TBalao(this)),
      m_frmConfig(new TfrmConfig(m_pasta, this)) {
    FormCreate();
}

TfrmMainProgramadorT520::~TfrmMainProgramadorT520() {
    // The editor's widgets speak to the model: they go while it still exists,
    // and nothing here answers the focus changes of their going.
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(&m_modelo, nullptr, this, nullptr);
    // The protocol is a member and is destroyed after this body, so its signals to the window have
    // to be cut here.
    disconnect(m_protocolo.get(), nullptr, this, nullptr);
    delete centralWidget();
    // eventFilter takes a null pointer to mean that there is no editor and returns early.
    ScrollBox1 = nullptr;
}

QString TfrmMainProgramadorT520::tituloComVersao() {
    return QStringLiteral("Programador T-520 / T-520 Orvel ") + QLatin1String(platform::kVersaoArquivo);
}

// The order matters: aplicaIdioma looks for a label that criaEditor makes, and criaEnlace ends by
// setting the toolbar buttons from criaBarra. The model is connected last, when every widget that
// atualiza() touches exists.
void TfrmMainProgramadorT520::FormCreate() {
    setObjectName("TfrmMainProgramadorT520");
    QApplication::setApplicationDisplayName(tituloComVersao());
    setWindowTitle(tituloComVersao());
    // The IMEI and the client from the command line enter the model before mudou is connected; the
    // call of atualiza() further down brings them to the screen.
    if (!m_linha.imei.isEmpty()) m_modelo.defineImei(m_linha.imei);
    if (m_linha.cliente && !m_linha.cliente->isEmpty()) m_modelo.defineCliente(*m_linha.cliente);

    criaMenus();
    criaBarra();
    criaEditor();

    m_config = TConfiguracaoProg::le(m_pasta);
    if (m_config.espanhol()) aplicaIdioma();
    criaEnlace();

    connect(&m_modelo, &TModeloModulo::mudou, this, &TfrmMainProgramadorT520::atualiza);
    connect(qApp, &QApplication::focusChanged, this, &TfrmMainProgramadorT520::atualizaItensEditar);
    connect(m_frmConfig, &TfrmConfig::encerrarPrograma, this, &TfrmMainProgramadorT520::encerra);
    // Installed on the application, the filter sees the events of all widgets, including those of
    // the controls inside the scroll area.
    qApp->installEventFilter(this);
    atualiza();
    atualizaItensEditar();

    setMinimumSize(800, 200);
    resize(1100, 760);
    // The window is centred on the area that the desktop leaves free, such as beside a taskbar.
    if (const QScreen* tela = screen()) move(tela->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// The serial cable, or the relay through the receiver started at once.
void TfrmMainProgramadorT520::criaEnlace() {
    if (m_linha.modoSerial) {
        // The port number comes from the settings, so m_config has to be read before this function
        // is called.
        m_transporte =
            std::make_unique<TTransporteSerialModulo>(mapaDePortasDoPrograma(m_pasta), m_config.numeroDaPorta());
    } else {
        auto sessao = std::make_unique<TSessaoRelay>(m_linha.hostDoReceptor(), m_linha.portaDoReceptor(),
                                                     m_linha.imei.toLatin1(), m_tempos);
        sessao->inicia();
        // From here on both kinds of link are reached through the same pointer, and the protocol
        // does not depend on which one is in use.
        m_transporte = std::move(sessao);
    }
    // The transport is dereferenced here, so it must have been created in one of the branches
    // above.
    m_protocolo = std::make_unique<TProtocoloModulo>(m_modelo, *m_transporte, platform::Clock::system(), m_tempos,
                                                     m_config.numeroDaPorta());
    m_protocolo->defineReceberProg(m_config.ReceberProg);
    if (!m_linha.modoSerial) m_protocolo->iniciaRelay();
    m_frmProgressao = new TfrmProgressao(*m_protocolo, this);
    connect(m_protocolo.get(), &TProtocoloModulo::botoesMudaram, this, &TfrmMainProgramadorT520::atualizaBotoes);
    connect(m_protocolo.get(), &TProtocoloModulo::aviso, this, [this](const QString& texto) { atencao(texto); });
    // The window's own signals stand between the buttons and the protocol because criaBarra wires
    // the buttons before the protocol exists.
    connect(this, &TfrmMainProgramadorT520::iniciarConexao, m_protocolo.get(),
            &TProtocoloModulo::btnIniciarConexaoClick);
    connect(this, &TfrmMainProgramadorT520::receberProgramacao, m_protocolo.get(),
            &TProtocoloModulo::btnReceberProgClick);
    connect(this, &TfrmMainProgramadorT520::enviarProgramacao, m_protocolo.get(),
            &TProtocoloModulo::btnEnviarProgClick);
    connect(this, &TfrmMainProgramadorT520::encerrarConexao, m_protocolo.get(),
            &TProtocoloModulo::btnEncerrarConexaoClick);
    // The connections above were made after the protocol had been set up, so its present button
    // states are fetched once by hand.
    atualizaBotoes();
}

// The enabled states set here are also read as the state of the link: btnTelaConfiguracaoClick
// takes the send button as the sign of a connection, and closeEvent takes the end button as the
// sign that there is one to close. A change to these rules affects both.
void TfrmMainProgramadorT520::atualizaBotoes() {
    const TBotoesLink& b = m_protocolo->botoes();
    btnIniciarConexao->setEnabled(b.iniciar);
    btnEncerrarConexao->setEnabled(b.encerrar);
    btnEnviarProgramacao->setEnabled(b.enviar);
    btnReceberProgramacao->setEnabled(b.receber);
    btnTesteT520->setEnabled(b.testes);
    btnTesteT520Nesko->setEnabled(b.testes);
}

// Every opening starts a fresh window.
template <class Janela>
void TfrmMainProgramadorT520::abreTeste() {
    // The window lives on the stack and exec() returns when it is closed. Events are still handled
    // in the meantime, so the protocol's signals keep arriving.
    Janela janela(*m_protocolo, this);
    janela.exec();
}

void TfrmMainProgramadorT520::criaMenus() {
    QMenu* arquivo = menuBar()->addMenu("Arquivo");
    arquivo->addAction("Salvar como ...", this, &TfrmMainProgramadorT520::btnSalvarClick);
    arquivo->addAction("Abrir...", this, &TfrmMainProgramadorT520::btnAbrirClick);
    arquivo->addAction("Sair", this, &QWidget::close);

    QMenu* editar = menuBar()->addMenu("Editar");
    // The four items act on the focused edit field only.
    const auto naEdicao = [](auto acao) {
        // The focused field is looked up when the item is triggered, not when the menu is built;
        // with the focus elsewhere nothing happens.
        return [acao] {
            if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) acao(edit);
        };
    };
    m_itensEditar
        << editar->addAction("Copiar", QKeySequence("Ctrl+C"), this, naEdicao([](QLineEdit* e) { e->copy(); }))
        << editar->addAction("Colar", QKeySequence("Ctrl+V"), this, naEdicao([](QLineEdit* e) { e->paste(); }))
        << editar->addAction("Recortar", QKeySequence("Ctrl+X"), this, naEdicao([](QLineEdit* e) { e->cut(); }))
        << editar->addAction("Apagar", QKeySequence(Qt::Key_Delete), this, naEdicao([](QLineEdit* e) {
                                 e->clear();
                                 // clear() does not emit textEdited, the signal through which the
                                 // edits report to the model. Without this line the model would
                                 // keep the old text, and the next refresh would put it back.
                                 emit e->textEdited(QString());
                             }));
    editar->addAction("Configurações ...", this, &TfrmMainProgramadorT520::btnTelaConfiguracaoClick);
    menuBar()->addMenu("Ajuda")->menuAction()->setVisible(false);
}

void TfrmMainProgramadorT520::criaBarra() {
    QToolBar* barra = addToolBar("Ferramentas");
    barra->setObjectName("ToolBar1");
    barra->setMovable(false);
    connect(botao(barra, "btnSalvar", "Salvar"), &QToolButton::clicked, this, &TfrmMainProgramadorT520::btnSalvarClick);
    connect(botao(barra, "btnAbrir", "Abrir"), &QToolButton::clicked, this, &TfrmMainProgramadorT520::btnAbrirClick);
    connect(botao(barra, "btnTelaConfiguracao", "Configurações"), &QToolButton::clicked, this,
            &TfrmMainProgramadorT520::btnTelaConfiguracaoClick);
    barra->addSeparator();
    btnIniciarConexao = botao(barra, "btnIniciarConexao", "Iniciar conexão com o GPRS");
    btnEncerrarConexao = botao(barra, "btnEncerrarConexao", "Encerrar conexão com o GPRS");
    btnEnviarProgramacao = botao(barra, "btnEnviarProgramacao", "Enviar Programação");
    btnReceberProgramacao = botao(barra, "btnReceberProgramacao", "Receber Programação");
    connect(btnIniciarConexao, &QToolButton::clicked, this, &TfrmMainProgramadorT520::iniciarConexao);
    connect(btnEncerrarConexao, &QToolButton::clicked, this, &TfrmMainProgramadorT520::encerrarConexao);
    // Sending has a handler of its own because the programming is checked first; the other three
    // link buttons pass their click straight on as a signal.
    connect(btnEnviarProgramacao, &QToolButton::clicked, this, &TfrmMainProgramadorT520::btnEnviarProgramacaoClick);
    connect(btnReceberProgramacao, &QToolButton::clicked, this, &TfrmMainProgramadorT520::receberProgramacao);
    // This button goes directly to the model, and the window learns of the result through mudou.
    connect(botao(barra, "btnModuloComputador", "Módulo para Computador"), &QToolButton::clicked, &m_modelo,
            &TModeloModulo::btnModuloComputadorClick);
    // The jig tests' buttons exist but are never shown.
    btnTesteT520 = botao(barra, "btnTesteT520", "Teste T-520", false);
    btnTesteT520Nesko = botao(barra, "btnTesteT520Nesko", "Teste T-520 Orvel", false);
    connect(btnTesteT520, &QToolButton::clicked, this, &TfrmMainProgramadorT520::abreTeste<TFrmTesteEnvioComando>);
    connect(btnTesteT520Nesko, &QToolButton::clicked, this,
            &TfrmMainProgramadorT520::abreTeste<TFrmTesteEnvioComando_nesko>);

    addToolBarBreak();
    QToolBar* cliente = addToolBar("Cliente");
    cliente->setObjectName("ToolBar2");
    cliente->setMovable(false);
    cliente->addWidget(new QLabel(" Cliente: "));
    edtCliente = new QLineEdit;
    edtCliente->setObjectName("edtCliente");
    edtCliente->setMinimumWidth(220);
    edtCliente->setValidator(new TValidadorCampo(Filtro::Livre, edtCliente));
    // textEdited reports typing only, so the setText in atualiza() does not come back to the model
    // as an edit.
    connect(edtCliente, &QLineEdit::textEdited, &m_modelo, &TModeloModulo::defineCliente);
    cliente->addWidget(edtCliente);
    cliente->addWidget(new QLabel("  IMEI: "));
    edtIMEImodulo = new QLineEdit;
    edtIMEImodulo->setObjectName("edtIMEImodulo");
    edtIMEImodulo->setReadOnly(true);
    edtIMEImodulo->setMinimumWidth(180);
    cliente->addWidget(edtIMEImodulo);
    cliente->addSeparator();
    connect(botao(cliente, "btnSair", "Sair"), &QToolButton::clicked, this, &QWidget::close);
    botao(cliente, "btnHelp", "Ajuda", false);
}

// Both panels are built on the same model and stand side by side in one scroll area, so they
// scroll together. The layouts become the parents' means of ownership: each widget is adopted when
// its layout or container is set.
void TfrmMainProgramadorT520::criaEditor() {
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    auto* titulo = new QLabel(tituloComVersao());
    titulo->setObjectName("lblTitulo");
    QFont fonte = titulo->font();
    fonte.setPointSize(fonte.pointSize() + 4);
    fonte.setBold(true);
    titulo->setFont(fonte);
    layout->addWidget(titulo);

    ScrollBox1 = new QScrollArea;
    ScrollBox1->setObjectName("ScrollBox1");
    // The content follows the width of the scroll area; without this it would keep its own size
    // when the window is resized.
    ScrollBox1->setWidgetResizable(true);
    auto* conteudo = new QWidget;
    conteudo->setObjectName("conteudoScrollBox1");
    // A plain child widget paints the palette's background only with this property on, so the
    // white set below depends on it.
    conteudo->setAutoFillBackground(true);
    QPalette branco = conteudo->palette();
    branco.setColor(QPalette::Window, Qt::white);
    conteudo->setPalette(branco);
    auto* lados = new QHBoxLayout(conteudo);
    m_editor = new TPainelProgramacao(TPainelProgramacao::Lado::Editor, m_modelo);
    pnlProgramacaoModulo = new TPainelProgramacao(TPainelProgramacao::Lado::Modulo, m_modelo);
    lados->addWidget(m_editor, 1);
    lados->addWidget(pnlProgramacaoModulo, 1);
    ScrollBox1->setWidget(conteudo);
    layout->addWidget(ScrollBox1, 1);
    setCentralWidget(central);
}

void TfrmMainProgramadorT520::atualiza() {
    m_editor->atualiza();
    pnlProgramacaoModulo->atualiza();
    const QSignalBlocker bloqueio(edtCliente);
    // An equal text is not set again, because setText would move the cursor while the user is
    // typing the name.
    if (edtCliente->text() != m_modelo.cliente()) edtCliente->setText(m_modelo.cliente());
    QPalette p = edtCliente->palette();
    // The colour follows a flag of the model, which entraCliente and saiCliente are told about
    // from eventFilter.
    p.setColor(QPalette::Text, m_modelo.clienteCinza() ? Qt::gray : Qt::black);
    edtCliente->setPalette(p);
    edtIMEImodulo->setText(m_modelo.imei());
}

void TfrmMainProgramadorT520::atualizaItensEditar() {
    // Without a focused widget the cast gives null and the items are disabled. A disabled action
    // also gives up its shortcut, so Ctrl+C or Delete then reaches whatever widget has the focus.
    const bool naEdicao = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
    for (QAction* item : m_itensEditar) item->setEnabled(naEdicao);
}

// "espanhol" changes exactly one caption.
void TfrmMainProgramadorT520::aplicaIdioma() {
    // The label is found by the object name that the editor panel gives to the caption of
    // edtConta. FormCreate is the one caller, so a changed language shows after the next start.
    if (auto* label = findChild<QLabel*>("Label1")) label->setText("Conta em esp");
}

void TfrmMainProgramadorT520::mostraBalao(QWidget* alvo, const QString& texto, int duracaoMs) {
    // The field takes the focus first and its text is then selected, so the user can type over the
    // rejected value while the balloon is showing.
    alvo->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(alvo)) edit->selectAll();
    QApplication::beep();
    m_balao->mostra(alvo, QApplication::applicationDisplayName(), texto, duracaoMs);
}

bool TfrmMainProgramadorT520::pergunta(const QString& texto) { return widgets::PerguntaSimNao(texto, this); }

void TfrmMainProgramadorT520::atencao(const QString& texto) {
    widgets::CaixaMensagem(QMessageBox::Warning, texto, QMessageBox::Ok, QMessageBox::Ok, this);
}

void TfrmMainProgramadorT520::AvisaNomeClienteObrigatorio() { mostraBalao(edtCliente, kAvisoNomeCliente, kBalaoMs); }

// The checks run from the stricter to the milder: an invalid client name ends the save, whereas a
// missing IMEI only needs the user's consent. The client name becomes the suggested file name,
// appended directly to m_pasta, which therefore has to end in a separator.
void TfrmMainProgramadorT520::btnSalvarClick() {
    if (!nomeDeClienteValido(m_modelo)) return AvisaNomeClienteObrigatorio();
    if (m_modelo.imei().isEmpty() && !pergunta(kPerguntaSemImei)) return;
    QFileDialog dialogo(this, "Salvar como", m_pasta + m_modelo.cliente() + ".ini", "Arquivo Ini (*.ini)");
    dialogo.setObjectName("SaveDialog1");
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix("ini");
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    try {
        salvaProgramacao(m_modelo, nomeComExtensao(dialogo.selectedFiles().first()));
    } catch (const std::runtime_error& e) {
        atencao(QString::fromStdString(e.what()));
    }
}

void TfrmMainProgramadorT520::btnAbrirClick() {
    const QString caminho = QFileDialog::getOpenFileName(this, "Abrir", m_pasta, "Arquivo Ini (*.ini)");
    // A cancelled dialog returns an empty path, and the model is then left as it is.
    if (!caminho.isEmpty()) abreProgramacao(m_modelo, caminho);
}

void TfrmMainProgramadorT520::btnTelaConfiguracaoClick() {
    // An enabled send button stands for a connection that is up, and the dialog then locks its
    // port controls.
    m_frmConfig->FormShow(btnEnviarProgramacao->isEnabled());
    m_frmConfig->exec();
    // The port is opened anew by the next serial operation with the number read here.
    m_config = TConfiguracaoProg::le(m_pasta);
    m_protocolo->defineReceberProg(m_config.ReceberProg);
    m_protocolo->definePorta(m_config.numeroDaPorta());
    // With the relay the cast gives null, and the new port number goes to the protocol alone.
    if (auto* serial = qobject_cast<TTransporteSerialModulo*>(m_transporte.get()))
        serial->definePorta(m_config.numeroDaPorta());
}

void TfrmMainProgramadorT520::btnEnviarProgramacaoClick() {
    // An empty result means that the programming may be sent. The check receives pergunta as a
    // callback, so it can put its questions to the user without knowing this window.
    const std::optional<TRecusaEnvio> recusa =
        verificaEnvio(m_modelo, [this](const QString& texto) { return pergunta(texto); });
    if (!recusa) {
        emit enviarProgramacao();
        return;
    }
    switch (recusa->forma) {
        // The user has already answered a question with no here, so no further message follows.
        case TRecusaEnvio::Forma::Desistencia: break;
        case TRecusaEnvio::Forma::Aviso: atencao(recusa->texto); break;
        case TRecusaEnvio::Forma::Balao:
            // The field is found by its object name, so the names in a refusal must match those
            // that the panels give their controls. If no widget has the name, nothing is shown.
            if (auto* alvo = findChild<QWidget*>(recusa->campo)) mostraBalao(alvo, recusa->texto, kBalaoMs);
            break;
    }
}

void TfrmMainProgramadorT520::encerra() {
    // The flag must be set before close(), because closeEvent runs inside that call and would
    // otherwise ask for confirmation once more.
    m_saidaConfirmada = true;
    close();
}

void TfrmMainProgramadorT520::closeEvent(QCloseEvent* event) {
    if (!m_saidaConfirmada && !pergunta("Tem certeza que deseja sair?")) {
        // Ignoring the event keeps the window open, and the connection is left untouched.
        event->ignore();
        return;
    }
    // The button is enabled while the protocol allows a connection to be ended, so without one no
    // signal is sent.
    if (btnEncerrarConexao->isEnabled()) emit encerrarConexao();
    event->accept();
}

bool TfrmMainProgramadorT520::eventFilter(QObject* watched, QEvent* event) {
    // Neither focus case returns true, so the field still handles its own focus event.
    if (watched == edtCliente && event->type() == QEvent::FocusIn) m_modelo.entraCliente();
    if (watched == edtCliente && event->type() == QEvent::FocusOut) {
        m_modelo.saiCliente();
        if (!m_modelo.clienteCinza()) edtCliente->selectAll();
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // Objects that are not widgets and widgets outside the scroll area are passed on untouched.
    // The test for null comes before the first use of ScrollBox1, which is not there before
    // criaEditor and after the destructor's work.
    if (!widget || !ScrollBox1 || !ScrollBox1->isAncestorOf(widget)) return false;
    // The wheel always scrolls the editor (a dropped-down list is a window of
    // its own and keeps its wheel), never the value of the control under it.
    if (event->type() == QEvent::Wheel && ScrollBox1->isVisible() && !m_frmConfig->isVisible()) {
        QScrollBar* barra = ScrollBox1->verticalScrollBar();
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // The sign of the delta sets the direction, and its size does not count. From position
        // 100, a delta of 120 leads to 80 and one of -120 to 120; the scroll bar keeps the result
        // within its range.
        barra->setValue(barra->value() + (delta > 0 ? -kPassoDaRoda : kPassoDaRoda));
        // Returning true stops the event here, so a combo box under the pointer does not change
        // its selection.
        return true;
    }
    // Just the content widget itself matches, so a double click that a control has handled, such
    // as one selecting a word in an edit, does not copy anything.
    if (event->type() == QEvent::MouseButtonDblClick && watched == ScrollBox1->widget()) {
        m_modelo.copiaSubconjunto();
        return true;
    }
    return false;
}

}  // namespace t520
