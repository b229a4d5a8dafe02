/*
 * Builds the LK70 client editor's window and carries its two links, cable and telephone. Both
 * models share one set of widgets, which is bound again to the field engine when the model
 * changes. A timer compares the record with what was opened and drives "Salvar", which in turn
 * decides whether leaving asks and whether a telephone call may start. The links report through
 * signals that open the wait window, lock the buttons and switch between on line and off line.
 * Leaving with the cable connected takes two closes: the first starts the end exchange and the
 * second follows its end.
 */
#include "programmer/modules/gui/TFrmCadLK.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "campos/gui/TLigadorCampos.h"
#include "link/TDM.h"
#include "programmer/Permissoes.h"
#include "programmer/TEditoresEnlace.h"
#include "programmer/modules/TPortaCaboLK70.h"
#include "programmer/modules/gui/SairDoEditor.h"
#include "programmer/modules/gui/TfrmDialogSerial.h"
#include "programmer/modules/gui/TfrmStatusLK70.h"
#include "widgets/CaixaMensagem.h"
#include "widgets/TBalao.h"

namespace programador {

using namespace campolk70;

// The same text as the shared question, kept under the class's own name.
const QString TFrmCadLK::kPerguntaSair = kPerguntaSairEditor;
const QString TFrmCadLK::kSalveAntes = QStringLiteral("Salve o cliente antes de conectar.");
const QString TFrmCadLK::kInformeTelefone = QStringLiteral("Informe o telefone para conectar.");

namespace {

// One line of a page: the caption, the field and the unit label beside it
// (its object name and text; none when empty).
struct TLinhaPagina {
    const char* rotulo;
    // Also the label's key in m_campos, beside the field's own name.
    const char* nomeRotulo;
    const char* campo;
    // Empty defaults let most rows leave the unit out; montaPaginas then adds no third column.
    const char* unidade = "";
    const char* textoUnidade = "";
};

const TLinhaPagina kCliente[] = {
    {"Nome:", "lblNomeCliente", kNome},
    {"Telefone do módulo:", "lblFoneDiscar", kFoneDiscar},
    {"Conta:", "lblConta", kConta},
    {"Tempo engana secretária:", "lblTempoEnganaSecretaria", kTempoEngana},
};

// The first test and the interval have a unit label without text, because their unit depends on
// the periodic test and is filled in by mostraUnidades.
const TLinhaPagina kProgramacao[] = {
    {"Senha mestre:", "lblSenhaMestre", kSenhaMestre},
    {"Senha do usuário:", "lblSenhaUsuario", kSenhaUsuario},
    {"Senha de ativação:", "lblSenhaAtivacao", kSenhaAtivacao},
    {"Formato de comunicação:", "lblFrmtComunic", kFormato},
    {"Modo de discagem:", "lblModDisc", kModoDiscagem},
    {"Telefone do monitoramento:", "lblTelMonitoramento", kFone},
    {"Número de rings:", "lblNumRings", kRings},
    {"Teste periódico:", "lblTstPeriodico", kTestePeriodico},
    {"Primeiro auto-teste:", "lblPrimeiroAT", kPrimeiroTeste, "lblUnidadePrimeiroAT"},
    {"Intervalo do auto-teste:", "lblIntervaloAT", kIntervalo, "lblUnidadeIntervaloAT"},
    {"Ajuste do auto-teste:", "lblAjusteAT", kAjuste, "lblSegundosAT", "Segundo(s)"},
    {"Tempo de PGM ligada:", "lblTmpPGM", kTempoPGM, "lblSegundosPGM", "Segundo(s)"},
    {"Tempo para reportar falha de AC:", "lblTmpAC", kTempoAC, "lblMinutosAC", "Minuto(s)"},
};

// The fields that ocultaSenhas masks; a new password field must be added here to be hidden.
const char* const kSenhas[] = {kSenhaMestre, kSenhaUsuario, kSenhaAtivacao};

// Whether the field is a list, in the table of the model that has every field.
bool EhLista(const char* campo) {
    // The Kesli table holds the standard model's rows too, so the widgets can be made once, before
    // the model is known. A name missing from it gets a line edit.
    for (const campos::TCampo& c : TabelaLK70(true))
        if (QLatin1String(c.nome) == QLatin1String(campo)) return c.widget == campos::EWidget::Combo;
    return false;
}

}  // namespace

// The context is moved into m_contexto first and the other members are taken from there, not from
// the emptied parameter, so m_contexto has to be declared before them. In the body the pages must
// exist before ligaCampos binds their widgets, and the tool button's menu before mostraEnlace
// looks up its actions.
TFrmCadLK::TFrmCadLK(TContextoLK70 contexto, QWidget* pai)
    : QDialog(pai),
      m_contexto(std::move(contexto)),
      m_dm(m_contexto.dm),
      m_editores(m_contexto.editores),
      m_serialLK(m_contexto.portas) {
    setObjectName(QStringLiteral("TFrmCadLK"));
    setWindowTitle(QApplication::applicationDisplayName() + QStringLiteral(" - LK70 Kesli"));
    auto* barra = new QHBoxLayout;
    const auto botao = [&](const char* nome, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromUtf8(nome));
        // Without this a QDialog would let Enter in a text field press one of the buttons.
        b->setAutoDefault(false);
        m_botoes.insert(QString::fromUtf8(nome), b);
        barra->addWidget(b);
        return b;
    };
    // Stays disabled until detectaAlteracao finds a change.
    botao("btnSalvar", "Salvar")->setEnabled(false);
    botao("btnSair", "Sair");
    m_conectar = new QToolButton(this);
    m_conectar->setObjectName(QStringLiteral("jvarrowbtnConectar"));
    m_conectar->setText(QStringLiteral("Conectar"));
    m_conectar->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(m_conectar);
    // The action's object name is its caption without the "&", and mostraEnlace finds the actions
    // by exactly these names. The caption also becomes the button's text, from which
    // pressionaConectar chooses the link, so changing a word here affects both.
    for (const char* item : {"&Conectar", "Conectar via &serial", "&Desconectar"}) {
        QAction* acao = menu->addAction(QString::fromUtf8(item));
        acao->setObjectName(QString::fromUtf8(item).remove('&'));
        connect(acao, &QAction::triggered, this, [this, acao] { escolheConexao(acao->text().remove('&')); });
    }
    m_conectar->setMenu(menu);
    barra->addWidget(m_conectar);
    // Receiving and sending need a link, so mostraEnlace is what enables them.
    botao("btnReceberProgramacao", "Receber programação")->setEnabled(false);
    botao("btnEnviarProgramacao", "Enviar Programação")->setEnabled(false);
    botao("btnProgramacaoPadrao", "Programação Padrão")->hide();  // the LK70 has no saved default programmings
    barra->addStretch();
    m_rotuloEnlace = new QLabel(QStringLiteral("off line"), this);
    m_rotuloEnlace->setObjectName(QStringLiteral("lblOnLine"));
    barra->addWidget(m_rotuloEnlace);

    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("pgctrlMainLK"));
    montaPaginas();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(m_paginas);

    ligaCampos();
    // A new model brings other fields and offsets, so the widgets are bound again from the start.
    connect(&m_editor, &TEditorLK70::modeloMudou, this, &TFrmCadLK::ligaCampos);
    connect(&m_editor, &TEditorLK70::unidadesMudaram, this, &TFrmCadLK::mostraUnidades);
    connect(m_botoes["btnSalvar"], &QPushButton::clicked, this, &TFrmCadLK::salvar);
    connect(m_botoes["btnSair"], &QPushButton::clicked, this, [this] { close(); });
    connect(m_botoes["btnReceberProgramacao"], &QPushButton::clicked, this, &TFrmCadLK::receberProgramacao);
    connect(m_botoes["btnEnviarProgramacao"], &QPushButton::clicked, this, &TFrmCadLK::enviarProgramacao);
    connect(m_conectar, &QToolButton::clicked, this, &TFrmCadLK::pressionaConectar);

    m_aguarde = new TfrmStatusLK70(this);
    // Closing the wait window cancels the cable exchange; IniciaEnlace adds the same for the
    // telephone link.
    connect(m_aguarde, &TfrmStatusLK70::fechar, &m_cabo, &TEnlaceCaboLK70::Cancela);
    connect(&m_cabo, &TEnlaceCaboLK70::aguarde, this, &TFrmCadLK::abreAguarde);
    connect(&m_cabo, &TEnlaceCaboLK70::fimAguarde, this, &TFrmCadLK::fechaAguarde);
    connect(&m_cabo, &TEnlaceCaboLK70::aviso, this,
            [this](const QString& texto) { widgets::MensagemAviso(texto, this); });
    connect(&m_cabo, &TEnlaceCaboLK70::enlaceMudou, this, &TFrmCadLK::mostraEnlace);
    connect(&m_cabo, &TEnlaceCaboLK70::fimEnlace, this, &TFrmCadLK::fimEnlaceCabo);
    // The timer is only prepared here; showEvent starts it once the record is open.
    m_detecta.setInterval(kDetectaMs);
    connect(&m_detecta, &QTimer::timeout, this, &TFrmCadLK::detectaAlteracao);
    if (m_editores) m_editores->Registra(*this);
}

TFrmCadLK::~TFrmCadLK() {
    // The list of open editors must not keep a reference to a destroyed one.
    if (m_editores) m_editores->Remove(*this);
    // The bindings go before the fields' widgets and the engine.
    m_ligador.reset();
}

// Gives null for a name that no button has.
QPushButton* TFrmCadLK::botao(const QString& nome) const { return m_botoes.value(nome); }

// Lays out both pages from the line tables and files each widget in m_campos under its object
// name. Fields, captions and units share that map, which lets other methods find or switch them by
// name alone.
void TFrmCadLK::montaPaginas() {
    const auto pagina = [this](const char* titulo, std::span<const TLinhaPagina> linhas) {
        // Made without a parent; addTab hands the page over to the tab widget.
        auto* folha = new QWidget;
        auto* grade = new QGridLayout(folha);
        int linha = 0;
        for (const TLinhaPagina& l : linhas) {
            auto* rotulo = new QLabel(QString::fromUtf8(l.rotulo), folha);
            rotulo->setObjectName(QString::fromUtf8(l.nomeRotulo));
            grade->addWidget(rotulo, linha, 0);
            QWidget* campo = EhLista(l.campo) ? static_cast<QWidget*>(new QComboBox(folha)) : new QLineEdit(folha);
            campo->setObjectName(QString::fromUtf8(l.campo));
            grade->addWidget(campo, linha, 1);
            m_campos.insert(QString::fromUtf8(l.campo), campo);
            m_campos.insert(QString::fromUtf8(l.nomeRotulo), rotulo);
            if (*l.unidade) {
                auto* unidade = new QLabel(QString::fromUtf8(l.textoUnidade), folha);
                unidade->setObjectName(QString::fromUtf8(l.unidade));
                grade->addWidget(unidade, linha, 2);
                m_campos.insert(QString::fromUtf8(l.unidade), unidade);
            }
            ++linha;
        }
        // The empty row below the last one takes the spare height, so the lines stay together at
        // the top.
        grade->setRowStretch(linha, 1);
        grade->setColumnStretch(1, 1);
        m_paginas->addTab(folha, QString::fromUtf8(titulo));
    };
    // The order of these calls gives the tab indices, which must match kPaginaCliente, 0, and
    // kPaginaProgramacao, 1, since refusals use them to show a page.
    pagina("Cliente", kCliente);
    pagina("Programação", kProgramacao);
}

// The widgets are bound to the model's engine (again after a model change);
// the activation password shows only for the Kesli model.
void TFrmCadLK::ligaCampos() {
    m_ligador = std::make_unique<campos::TLigadorCampos>(m_editor.Motor());
    // Only the engine's own names are bound. With the standard model the activation password's
    // widget therefore stays unbound, and is hidden below.
    for (const QString& nome : m_editor.Motor().nomes()) m_ligador->liga(nome, m_campos.value(nome));
    const bool kesli = m_editor.ModeloKesli();
    m_campos[kSenhaAtivacao]->setVisible(kesli);
    m_campos["lblSenhaAtivacao"]->setVisible(kesli);
    // The answering-machine time is kept as read and written back, never shown.
    m_campos[kTempoEngana]->hide();
    m_campos["lblTempoEnganaSecretaria"]->hide();
    // Before the first showing there is nothing to mask yet; showEvent does it after opening the
    // record.
    if (m_aberto) ocultaSenhas();
    mostraUnidades();
}

// The periodic test's units; the auto-test fields and labels ("AT" in their
// names) are enabled exactly while the test has a unit.
void TFrmCadLK::mostraUnidades() {
    const TUnidadesTesteLK70 unidades = m_editor.UnidadesTeste();
    for (const char* nome : {"lblUnidadePrimeiroAT", "lblUnidadeIntervaloAT"})
        static_cast<QLabel*>(m_campos.value(nome).data())->setText(unidades.unidade);
    // The match is case-sensitive: "EdtAjusteAT" and "lblSegundosAT" are switched, while
    // "edtSenhaAtivacao" has "At" and is left alone. A new field or label with "AT" in its name
    // would be switched along with them.
    for (auto i = m_campos.cbegin(); i != m_campos.cend(); ++i)
        if (i.key().contains(QStringLiteral("AT")) && i.value()) i.value()->setEnabled(unidades.habilitado);
}

// Without permission 2 only the screen hides the passwords: the values, the
// image and the row keep the digits.
void TFrmCadLK::ocultaSenhas() {
    // With the permission nothing is touched, so a line edit keeps its normal echo.
    if (Permitido(m_dm.PermissoesUsuario, EPermissao::SenhasClientes)) return;
    for (const char* senha : kSenhas)
        if (auto* edit = qobject_cast<QLineEdit*>(m_campos.value(senha).data())) {
            edit->setEchoMode(QLineEdit::Password);
            edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // '*'
            // Disabled as well as masked, so a hidden password cannot be overwritten unseen.
            edit->setEnabled(false);
        }
}

void TFrmCadLK::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // A later showing, as after a hide, must not open the record again and lose the changes made
    // in it.
    if (m_aberto) return;
    m_aberto = true;
    m_paginas->setCurrentIndex(kPaginaCliente);
    m_cadastro.Abre();
    ocultaSenhas();
    // The first check runs at once, after the record is open, so "Salvar" is right before the
    // first tick.
    detectaAlteracao();
    m_detecta.start();
}

// Runs at every tick and after each save, so the button follows the record without the fields
// having to report their changes.
void TFrmCadLK::detectaAlteracao() {
    m_botoes["btnSalvar"]->setEnabled(m_cadastro.HaAlteracao());
    // The same tick starts the reading due after the cable's greeting. While the timer is stopped,
    // that reading waits too.
    if (m_cabo.TomaLeituraAposSaudacao()) m_cabo.Le();
}

// Gives what the line edit shows at this moment, which may be ahead of the engine's value while
// the field still has the focus; a list's text comes from the editor.
QString TFrmCadLK::textoMostrado(const QString& campo) const {
    if (auto* edit = qobject_cast<QLineEdit*>(m_campos.value(campo).data())) return edit->text();
    return m_editor.Texto(campo);
}

void TFrmCadLK::recusa(const TRecusaLK70& r) {
    RecusaNoCampo(m_paginas, r.pagina, m_campos.value(r.campo), r.texto, r.ms);
}

// The check uses the texts on screen, and a refusal leaves before anything is written. After a
// failed write the message is shown and the changes are still there, so the check at the end keeps
// "Salvar" enabled, and SairDoEditor reads that as a reason to stay.
void TFrmCadLK::salvar() {
    if (const auto r = m_cadastro.ConfereGravacao([this](const QString& c) { return textoMostrado(c); }))
        return recusa(*r);
    if (const auto erro = m_cadastro.Grava()) widgets::MensagemErro(*erro, this);
    detectaAlteracao();
}

// True when the window may close now. False means that the user stays, or that the cable's end
// exchange has begun and fimEnlaceCabo will close the window later.
bool TFrmCadLK::sair() {
    if (!SairDoEditor(this, m_botoes["btnSalvar"], [this] { salvar(); })) return false;
    // Only after the question, so an editor that stays open keeps its change detection.
    m_detecta.stop();
    // The telephone link ends first; a cable link up ends with "FIMM", and
    // the editor closes when that exchange is over.
    if (m_telefone) m_telefone->Para();
    // The argument true marks the end as part of leaving, which fimEnlaceCabo asks about through
    // FecharAposFim.
    if (m_cabo.Conectado() && m_cabo.Finaliza(true)) return false;
    return true;
}

void TFrmCadLK::closeEvent(QCloseEvent* evento) {
    // Once m_saindo is set the question and the link's end are behind, so a second close goes
    // straight through instead of asking again.
    if (m_saindo || sair()) {
        m_saindo = true;
        // The exchange is cancelled before its port is closed, so it does not go on over a closed
        // port.
        m_cabo.Cancela();
        m_aguarde->hide();
        m_serialLK.Fecha();
        evento->accept();
        return;
    }
    evento->ignore();
}

void TFrmCadLK::keyPressEvent(QKeyEvent* evento) {
    // Esc goes through "Sair" as the close button does.
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TFrmCadLK::TrazParaFrente() {
    raise();
    activateWindow();
}

QString TFrmCadLK::TempoEnganaSecretaria() const { return m_editor.Texto(kTempoEngana); }

// --- the links ---

void TFrmCadLK::escolheConexao(const QString& legenda) {
    // The caption has to change first, because pressionaConectar decides by it.
    m_conectar->setText(legenda);
    pressionaConectar();
}

// The button's caption holds the chosen action, for clicks and menu choices alike. "Conectar via
// serial" goes by cable and a plain "Conectar" by telephone.
void TFrmCadLK::pressionaConectar() {
    const QString legenda = m_conectar->text();
    // Asked first, so an ending never falls through to the telephone branch, which takes every
    // other caption.
    if (legenda.contains(QStringLiteral("Desconectar"), Qt::CaseInsensitive))
        desconecta();
    else if (legenda.contains(QStringLiteral("Serial"), Qt::CaseInsensitive))
        conectaSerial();
    else
        conectaTelefone();
    // The display is left alone only while the cable is waiting in its end frame; fimEnlaceCabo
    // updates it when that exchange is over. In every other case, a cancelled dialog or a refused
    // call included, it is set from the links as they are.
    if (m_cabo.QuadroAtual() != TEnlaceCaboLK70::kFim || !m_cabo.Aguardando())
        mostraEnlace(m_telefone != nullptr || m_cabo.Conectado());
}

void TFrmCadLK::conectaSerial() {
    // The adapter lives just for this dialog, which exec keeps inside this call.
    TPortaCaboLK70 porta(m_dm, m_serialLK);
    TfrmDialogSerial dialogo(porta, m_dm.VelocidadeCabo, platform::portasDisponiveis(m_contexto.portas), this);
    if (dialogo.exec() != QDialog::Accepted) return;
    // Remembered only after "Ok", so that mostraEnlace offers the cable again once the link has
    // ended.
    m_ultimaPorCabo = true;
    m_cabo.Conecta();
}

// By telephone the row must be saved and the phone to dial given.
void TFrmCadLK::conectaTelefone() {
    if (m_botoes["btnSalvar"]->isEnabled()) {
        m_detecta.stop();
        widgets::TBalao::DaJanela(m_botoes["btnSalvar"])
            .mostra(m_botoes["btnSalvar"], QApplication::applicationDisplayName(), kSalveAntes, TEditorLK70::kBalaoMs);
        return;
    }
    // Taken from the screen, so a number just typed counts.
    if (textoMostrado(kFoneDiscar).isEmpty())
        return recusa({kPaginaCliente, kFoneDiscar, kInformeTelefone, TEditorLK70::kBalaoMs});
    // Without a dialling function in the context the request ends here, with no change of state.
    if (!m_contexto.conectaTelefone) return;
    m_ultimaPorCabo = false;
    enlace::TDadosDiscagem dados;
    dados.telefone = textoMostrado(kFoneDiscar);
    dados.lk70 = true;
    // An empty master password is replaced by "9375", the same value the field table writes for an
    // empty one.
    dados.senhaMestre = m_editor.Texto(kSenhaMestre).isEmpty() ? QStringLiteral("9375") : m_editor.Texto(kSenhaMestre);
    dados.tempoEnganaSecretaria = m_editor.Texto(kTempoEngana);
    // The caption goes along with the dialling data, which is given away here and not used again.
    m_contexto.conectaTelefone(std::move(dados), m_conectar->text());
}

void TFrmCadLK::desconecta() {
    // The cable ends through its own exchange, so the off line display may come later, from
    // fimEnlaceCabo.
    if (m_cabo.Conectado()) m_cabo.Finaliza();
    finalizaEnlaces();
}

// The dial-up and the telephone link are told to end.
void TFrmCadLK::finalizaEnlaces() {
    // Either may be missing: the dialling may be over while the link runs, or no call was made at
    // all.
    if (m_dm.Discagem) m_dm.Discagem->Aborta();
    if (m_telefone) m_telefone->Para();
}

void TFrmCadLK::PressionaDesconectar() {
    // Sets the caption and then takes the button's path, so an ending asked for from outside runs
    // the same steps as a click.
    m_conectar->setText(QStringLiteral("Desconectar"));
    pressionaConectar();
}

void TFrmCadLK::TerminaEnlace(bool enlace, bool) {
    // Only the telephone link is stopped, and only when the first argument asks for it; the second
    // is ignored.
    if (enlace && m_telefone) m_telefone->Para();
}

// Creates the telephone link over the data module's transport, wires it to the same wait window as
// the cable and shows the editor on line.
void TFrmCadLK::IniciaEnlace() {
    // A second call while a link exists keeps the running one, so its signals are not connected
    // twice.
    if (m_telefone) return;
    m_telefone = std::make_unique<TEnlaceTelefoneLK70>(platform::Clock::system(), m_dm.Transporte(), m_editor,
                                                       m_dm.Tempos.tempoRespostaMs);
    connect(m_telefone.get(), &TEnlaceTelefoneLK70::aguarde, this, &TFrmCadLK::abreAguarde);
    connect(m_telefone.get(), &TEnlaceTelefoneLK70::fimAguarde, this, &TFrmCadLK::fechaAguarde);
    // "Fechar" of the wait window stops the running exchange without a message.
    connect(m_aguarde, &TfrmStatusLK70::fechar, m_telefone.get(), &TEnlaceTelefoneLK70::Aborta);
    connect(m_telefone.get(), &TEnlaceTelefoneLK70::erroConexao, this,
            [this](int codigo) { m_dm.MostraErroConexao(codigo); });
    // Queued: the link is freed once its own signal has returned.
    connect(m_telefone.get(), &TEnlaceTelefoneLK70::fim, this, &TFrmCadLK::fimTelefone, Qt::QueuedConnection);
    // Comes after the connections, because it may start the first reading at once and the
    // reading's signals need their receivers.
    mostraEnlace(true);
}

void TFrmCadLK::fimTelefone() {
    // The link goes before the modem's port is closed, and the display is updated last, when
    // m_telefone is already empty.
    m_telefone.reset();
    m_dm.FechaPortaModem();
    mostraEnlace(false);
}

void TFrmCadLK::receberProgramacao() {
    if (m_telefone) m_telefone->Le();
    m_cabo.Le();
}

void TFrmCadLK::enviarProgramacao() {
    // One check serves both links, and a refused field stops the sending before either starts.
    if (const auto r = m_editor.ConfereEscrita([this](const QString& c) { return textoMostrado(c); }))
        return recusa(*r);
    if (m_telefone) m_telefone->Escreve();
    m_cabo.Escreve();
}

// Sets the menu, the button, the label and the transfer buttons to the link's state. Off line it
// also arms the first reading for the next telephone link.
void TFrmCadLK::mostraEnlace(bool conectado) {
    const auto item = [this](const char* nome) { return m_conectar->menu()->findChild<QAction*>(nome); };
    item("Conectar")->setVisible(!conectado);
    item("Conectar via serial")->setVisible(!conectado);
    item("Desconectar")->setVisible(conectado);
    if (conectado) {
        m_conectar->setText(QStringLiteral("Desconectar"));
        // While connected a click disconnects, and the menu's arrow part is gone.
        m_conectar->setPopupMode(QToolButton::DelayedPopup);
    } else {
        // Read before the caption is replaced. After a connection it says "Desconectar", so
        // m_ultimaPorCabo alone decides whether the cable is offered again.
        const bool serial = m_conectar->text().contains(QStringLiteral("Serial"), Qt::CaseInsensitive);
        m_conectar->setText(serial || m_ultimaPorCabo ? QStringLiteral("Conectar via serial")
                                                      : QStringLiteral("Conectar"));
        m_conectar->setPopupMode(QToolButton::MenuButtonPopup);
        m_leituraInicial = true;
    }
    m_rotuloEnlace->setText(conectado ? QStringLiteral("on line") : QStringLiteral("off line"));
    m_botoes["btnReceberProgramacao"]->setEnabled(conectado);
    m_botoes["btnEnviarProgramacao"]->setEnabled(conectado);
    // A telephone link reads the programming once when it comes up.
    if (conectado && m_leituraInicial && !m_cabo.Conectado() && m_telefone) {
        // Cleared before the reading starts, so another call for the same link does not read a
        // second time and overwrite the fields.
        m_leituraInicial = false;
        receberProgramacao();
    }
}

void TFrmCadLK::abreAguarde(const QString& texto) {
    m_aguarde->mostra(texto);
    travaBotoes(true);
}

void TFrmCadLK::fechaAguarde() {
    // A second end signal finds the window hidden and does nothing.
    if (m_aguarde->isVisible()) {
        m_aguarde->hide();
        travaBotoes(false);
    }
}

// While the wait window shows over a cable link the editor's buttons wait
// too, "Salvar" keeping its state for after, and change detection stops.
void TFrmCadLK::travaBotoes(bool travar) {
    if (travar) {
        // A telephone exchange leaves the buttons as they are. The m_travado test keeps a second
        // wait text from remembering "Salvar" as disabled, which is the state the first one gave
        // it.
        if (!m_cabo.Conectado() || m_travado) return;
        m_travado = true;
        m_salvarLembrado = m_botoes["btnSalvar"]->isEnabled();
        for (const char* nome : {"btnReceberProgramacao", "btnEnviarProgramacao", "btnSair", "btnSalvar"})
            m_botoes[nome]->setEnabled(false);
        m_conectar->setEnabled(false);
        // A tick during the wait would enable "Salvar" again.
        m_detecta.stop();
        return;
    }
    // Unlocks once and only after a lock; the exchange reads the flag and clears it in one step.
    if (!std::exchange(m_travado, false)) return;
    // The link may have ended during the wait, so its state is asked anew instead of being
    // remembered.
    const bool cabo = m_cabo.Conectado() || m_telefone;
    m_botoes["btnReceberProgramacao"]->setEnabled(cabo);
    m_botoes["btnEnviarProgramacao"]->setEnabled(cabo);
    m_botoes["btnSair"]->setEnabled(true);
    m_conectar->setEnabled(true);
    m_botoes["btnSalvar"]->setEnabled(m_salvarLembrado);
    if (m_aberto) {
        // With the record open, a fresh check replaces the remembered state, since a reading may
        // have changed the fields meanwhile.
        detectaAlteracao();
        m_detecta.start();
    }
}

// The end exchange is over: off line when answered; the editor closes when
// "Sair" started it.
void TFrmCadLK::fimEnlaceCabo(bool concluido) {
    finalizaEnlaces();
    // An end that was not answered leaves the display as it was.
    if (concluido) mostraEnlace(false);
    if (m_cabo.FecharAposFim()) {
        // Set before the close is asked for, so closeEvent neither repeats the question nor starts
        // another end exchange.
        m_saindo = true;
        // Queued, so the cable's signal returns before the window begins to close.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

}  // namespace programador
