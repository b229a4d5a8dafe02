/*
 * Builds and runs the window of a panel editor: a button bar, pages made from a layout and a field
 * table, and the link to the panel. Each layout item becomes a widget through the binder, known by
 * its field name, and the engine's gates then hide sub-pages and panels. The connect button's
 * caption is the command pressionaConectar() obeys, while the transfer buttons act on the quadro
 * for the page shown. Both end in atualizaBotoes(), which reads the state back and hands it to the
 * derived window. A derived window that owns the model has to call desmonta() before releasing it.
 */
#include "programmer/editors/gui/TfrmEditorPainel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "campos/TMotorCampos.h"
#include "campos/gui/TLigadorCampos.h"
#include "link/OnLine.h"
#include "link/TDM.h"
#include "link/gui/TFrmDialogConexaoRemota.h"
#include "programmer/TEditoresEnlace.h"
#include "programmer/editors/TQuadroEditor.h"
#include "programmer/editors/TeclasPagina.h"
#include "programmer/editors/gui/TCaixaPaineis.h"
#include "programmer/modules/gui/TfrmDialogSerial.h"
#include "widgets/CaixaMensagem.h"
#include "widgets/TBalao.h"

namespace programador {

using campos::TCampo;

namespace {

constexpr int kLarguraMinima = 350;
constexpr int kAlturaMinima = 400;
constexpr int kAlturaGrafico = 140;
// An edit's width in characters (an average one is half a 'W'), and its frame.
constexpr int kCaracteresMinimos = 6;
constexpr int kCaracteresMaximos = 40;
constexpr int kCaracteresIP = 16;
constexpr int kMargemEdit = 16;
constexpr int kBalaoConectarMs = 5000;
constexpr const char* kPropriedadeBit = "bit";  // the binder's mark of a group's check box

// Works on a copy of the widget's font, so size and weight stay as they were.
void Risca(QWidget* w, bool riscar) {
    QFont fonte = w->font();
    fonte.setStrikeOut(riscar);
    w->setFont(fonte);
}

// The transfer buttons: name, caption, the state that enables it, what it does.
struct TBotao {
    const char* nome;
    const char* legenda;
    // A pointer to a member of TEstadoBotoes, so one loop can read each button's own flag from the
    // state.
    bool TEstadoBotoes::*habilitado;
    // Gets the page shown at the click; the actions on the whole panel ignore it.
    bool (*acao)(TQuadroEditor& quadro, int pagina);
};

// The order here is the order on the bar. The lambdas capture nothing, which lets them be plain
// function pointers in a constexpr table.
constexpr std::array kBotoes = {
    TBotao{"btnDownloadPagina", "Receber Página", &TEstadoBotoes::receberPagina,
           [](TQuadroEditor& q, int p) { return q.receberPagina(p, true); }},
    TBotao{"btnUploadPagina", "Enviar Página", &TEstadoBotoes::enviarPagina,
           [](TQuadroEditor& q, int p) { return q.enviarPagina(p); }},
    TBotao{"btnDownloadCompleto", "Receber tudo", &TEstadoBotoes::receberTudo,
           [](TQuadroEditor& q, int) { return q.receberTudo(); }},
    TBotao{"btnUploadCompleto", "Enviar tudo", &TEstadoBotoes::enviarTudo,
           [](TQuadroEditor& q, int) { return q.enviarTudo(); }},
    TBotao{"btnEnviarDataHora", " Enviar data e hora", &TEstadoBotoes::enviarDataHora,
           [](TQuadroEditor& q, int) { return q.enviarDataHora(); }},
    TBotao{"btnEnviarConfigReporte", "Enviar configurações de reporte", &TEstadoBotoes::enviarReporte,
           [](TQuadroEditor& q, int) { return q.enviarReporte(); }},
};

// The wheel over a list or a time that has no focus scrolls the page
// instead of changing the value under the mouse.
class TRodaSoComFoco : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // The cast holds because ajusta() installs this filter on widgets and nothing else. False
        // lets the event go on to the widget as usual.
        if (evento->type() != QEvent::Wheel || static_cast<QWidget*>(alvo)->hasFocus()) return false;
        evento->ignore();  // goes on to the scroll area
        // True keeps the widget from seeing the event; being ignored as well, Qt offers it to the
        // parent.
        return true;
    }
};

// Page 2 with sub-page "Rede" gives "2/Rede"; an untitled sub-page gives "2/". Forms and external
// places are stored and looked up by this key, so the title must match the layout's exactly.
QString Chave(int pagina, const QString& subPagina) { return QString::number(pagina) + '/' + subPagina; }

// The row of a field name or of a repeated row's pattern.
const TCampo* Linha(std::span<const TCampo> tabela, const char* nome) {
    for (const TCampo& c : tabela)
        if (qstrcmp(c.nome, nome) == 0) return &c;
    // Null is a normal answer: montaSubPagina() then takes the layout item as a single field name.
    return nullptr;
}

// The pattern is a printf format that takes one int: "edtPIN%d" with 2 gives "edtPIN2".
QString Formata(const char* padrao, int n) { return QString::asprintf(padrao, n); }

// How many characters an edit shows: a number's or an address's own, else
// the characters it takes, within reason.
int Caracteres(const TCampo& campo, int maximo) {
    // A text that takes 100 characters is shown 40 wide, one that takes 3 is shown 6 wide, and one
    // that takes 20 keeps its 20.
    switch (campo.codec) {
        case campos::ECodec::Numero:
        case campos::ECodec::Tempo: return kCaracteresMinimos;
        case campos::ECodec::IPv4: return kCaracteresIP;
        default: return std::clamp(maximo, kCaracteresMinimos, kCaracteresMaximos);
    }
}

}  // namespace

// The parameter contexto is moved into m_contexto, and the members after it read m_contexto
// instead; it therefore has to stay declared ahead of them in the class.
TfrmEditorPainel::TfrmEditorPainel(enlace::TJanela janela, const TMembro147& membro, const TLayoutEditor& layout,
                                   std::span<const TCampo> tabela, TQuadroEditor& quadro, campos::TMotorCampos& motor,
                                   TContextoEditor147 contexto, QWidget* pai)
    : QDialog(pai),
      m_janela(janela),
      m_membro(membro),
      m_layout(layout),
      m_quadro(quadro),
      m_motor(motor),
      m_contexto(std::move(contexto)),
      m_portaCabo(m_contexto.dm),
      m_conexao(std::make_unique<TConexaoEditor147>(m_contexto.clock, m_contexto.tempos, m_contexto.dm, quadro)),
      m_ligador(new campos::TLigadorCampos(motor, this)),
      m_rodaSoComFoco(new TRodaSoComFoco(this)) {
    setMinimumSize(kLarguraMinima, kAlturaMinima);
    auto* layoutJanela = new QVBoxLayout(this);
    // The bar's handlers use m_paginas, which does not exist yet; they read it when clicked, by
    // which time it is set.
    montaBarra();
    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName("pgctrlMain");
    layoutJanela->addWidget(m_paginas, 1);
    // The pages are filled before currentChanged is connected below. The first tab added changes
    // the current index, and that must not count as a visit to the page.
    montaPaginas(tabela);
    ligaTeclas();
    connect(&m_motor, &campos::TMotorCampos::portoesMudaram, this, &TfrmEditorPainel::aplicaPortoesSubPaginas);
    aplicaPortoesSubPaginas();
    connect(m_paginas, &QTabWidget::currentChanged, this, &TfrmEditorPainel::paginaMudou);
    // A link can start with no change of page, so the page already shown is visited here.
    connect(m_conexao.get(), &TConexaoEditor147::iniciado, this,
            [this] { m_quadro.visitaPagina(m_paginas->currentIndex()); });
    connect(m_conexao.get(), &TConexaoEditor147::mudou, this, &TfrmEditorPainel::atualizaBotoes);
    connect(m_conexao.get(), &TConexaoEditor147::senhaInvalida, this,
            [this] { widgets::MensagemErro(QStringLiteral("A senha deve conter 4 ou 6 dígitos."), this); });
    connect(&m_quadro, &TQuadroEditor::exibir, this, &TfrmEditorPainel::atualizaBotoes);
    connect(&m_quadro, &TQuadroEditor::transferenciaIncompleta, this, &TfrmEditorPainel::avisaTransferenciaIncompleta);
    // Stays set for the life of the window; the connect button's caption depends on whether there
    // has been a link.
    connect(m_conexao.get(), &TConexaoEditor147::encerrado, this, [this] { m_houveEnlace = true; });
    // From this constructor the call does not reach a derived window's botoesAtualizados(), so a
    // derived window refreshes again once its own controls exist.
    atualizaBotoes();
    // Registered last, when the bar, pages and connections are in place.
    if (m_contexto.editores) m_contexto.editores->Registra(*this);
}

TfrmEditorPainel::~TfrmEditorPainel() { desmonta(); }

// The order matters: the window leaves the registry first, so it cannot be found there half taken
// down. Then goes the link, which was given the quadro, then the pages, and last the binder that
// made their field widgets.
void TfrmEditorPainel::desmonta() {
    if (m_contexto.editores) m_contexto.editores->Remove(*this);
    m_conexao.reset();
    delete m_paginas;
    delete m_ligador;
}

void TfrmEditorPainel::montaBarra() {
    auto* barra = new QHBoxLayout;
    // Relies on the constructor having installed a QVBoxLayout already. Being added before the
    // tabs, the bar sits above them.
    static_cast<QVBoxLayout*>(layout())->addLayout(barra);
    m_conectar = new QToolButton(this);
    m_conectar->setObjectName("jvarrowbtnConectar");
    m_menuConectar = new QMenu(m_conectar);
    // One action for each way this member connects. A choice first writes its caption on the
    // button, since pressionaConectar() decides by that text, and then acts as a click would.
    for (EConexao c : m_membro.menuConectar)
        m_menuConectar->addAction(ItemMenuConectar(m_membro, c), this, [this, c] {
            m_conectar->setText(LegendaDoMenu(ItemMenuConectar(m_membro, c)));
            pressionaConectar();
        });
    // atualizaBotoes() shows this item while linked and hides it otherwise.
    m_desconectar = m_menuConectar->addAction(QStringLiteral("&Desconectar"), this, [this] {
        m_conectar->setText(QStringLiteral("Desconectar"));
        pressionaConectar();
    });
    m_conectar->setMenu(m_menuConectar);
    connect(m_conectar, &QToolButton::clicked, this, &TfrmEditorPainel::pressionaConectar);
    // With a relay the button stays hidden: later refreshes change its text and style but not its
    // visibility. Its caption still serves PressionaDesconectar().
    m_conectar->setHidden(m_contexto.relay != nullptr);
    barra->addWidget(m_conectar);
    m_indicador = new QLabel(this);
    m_indicador->setObjectName("lblOnLine");
    barra->addWidget(m_indicador);
    for (const TBotao& b : kBotoes) {
        auto* botao = new QPushButton(QString::fromUtf8(b.legenda), this);
        botao->setObjectName(b.nome);
        // The action is captured by value and the page is read at the click, not when the button
        // is made. The bool result is dropped; the refresh shows the outcome.
        connect(botao, &QPushButton::clicked, this, [this, acao = b.acao] {
            acao(m_quadro, m_paginas->currentIndex());
            atualizaBotoes();
        });
        m_botoes.insert(b.nome, botao);
        barra->addWidget(botao);
    }
    auto* buffer = new QPushButton(QStringLiteral("Buffer de eventos"), this);
    buffer->setObjectName("btnBufferEventos");
    // Just turns to the events page; the change of tab then makes the visit through paginaMudou().
    connect(buffer, &QPushButton::clicked, this, [this] { m_paginas->setCurrentIndex(m_membro.paginaBuffer); });
    m_botoes.insert(buffer->objectName(), buffer);
    barra->addWidget(buffer);
    barra->addStretch();
    // Placed on the events page by whoever gives that page.
    auto* baixar = new QPushButton(QStringLiteral("Baixar buffer"), this);
    baixar->setObjectName("btnBufferDownload");
    baixar->hide();
    connect(baixar, &QPushButton::clicked, this, &TfrmEditorPainel::baixarBuffer);
    // Kept in the map though still hidden, because atualizaBotoes() looks it up by name on each
    // refresh.
    m_botoes.insert(baixar->objectName(), baixar);
}

void TfrmEditorPainel::montaPaginas(std::span<const TCampo> tabela) {
    // Tabs are added in page order, one for each page, so a tab's index is the page number that
    // visitaPagina(), botoes() and the transfers receive.
    for (int p = 0; p < int(m_layout.paginas.size()); ++p) {
        QTabWidget* abas = nullptr;
        QWidget* pagina = nullptr;
        for (const TSubPaginaLayout& sub : m_layout.subPaginas) {
            if (sub.pagina != p) continue;
            QWidget* conteudo = montaSubPagina(sub, tabela);
            // An untitled sub-page fills the page by itself; titled ones become inner tabs.
            if (!sub.titulo) {
                pagina = conteudo;
                continue;
            }
            if (!abas) abas = new QTabWidget;
            abas->addTab(conteudo, QString::fromUtf8(sub.titulo));
            // Keeps a pointer into the layout's sub-pages, which must stay in place as long as the
            // window lives.
            if (!sub.portoes.empty()) m_subPaginasComPortao.append({abas, &sub});
        }
        if (abas) pagina = abas;
        // A page with no sub-page still gets a blank tab, or the pages after it would shift by
        // one.
        if (!pagina) pagina = new QWidget;
        m_paginas->addTab(pagina, QString::fromUtf8(m_layout.paginas[p]));
    }
}

QWidget* TfrmEditorPainel::montaSubPagina(const TSubPaginaLayout& sub, std::span<const TCampo> tabela) {
    const QString chave = Chave(sub.pagina, sub.titulo ? QString::fromUtf8(sub.titulo) : QString());
    // An external sub-page is just an empty place, filled later by colocaPagina(). It gets no
    // form, so formulario() returns null for it.
    if (sub.externa) {
        auto* lugar = new QWidget;
        new QVBoxLayout(lugar);
        m_lugares.insert(chave, lugar);
        return lugar;
    }
    auto* rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    auto* form = new QFormLayout;
    // Fields keep the width ajusta() gives them instead of stretching with the window.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    coluna->addLayout(form);
    m_formularios.insert(chave, form);
    for (const TItemLayout& item : sub.itens) {
        const TCampo* linha = Linha(tabela, item.campo);
        if (!linha) {
            // One item of a repeated row ("edtPIN1"); the layout test keeps every item in the table.
            adicionaCampo(form, QString::fromUtf8(item.campo), QString::fromUtf8(item.rotulo));
            continue;
        }
        // A repeated row that starts at 1 and has 2 items adds items 1 and 2, with the number put
        // into both name and caption. A row that does not repeat keeps its texts as written.
        for (int n = linha->primeiro; n < linha->primeiro + linha->quantidade(); ++n)
            adicionaCampo(form, linha->repetido() ? Formata(item.campo, n) : QString::fromUtf8(item.campo),
                          linha->repetido() ? Formata(item.rotulo, n) : QString::fromUtf8(item.rotulo));
    }
    if (sub.temPaineis()) {
        auto* caixa = new TCaixaPaineis(conteudo);
        // Both ends are included: 1 to 8 makes eight panels, each with its own form. These forms
        // are not put in m_formularios, so formulario() and caixaAcimaDe() do not see them.
        for (int n = sub.primeiro; n <= sub.ultimo; ++n) {
            auto* painel = new QGroupBox(Formata(sub.rotuloPainel, n));
            auto* formPainel = new QFormLayout(painel);
            formPainel->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
            TPainelCampos campos{painel, {}};
            for (const TItemLayout& item : sub.painel) {
                // An item may lack a field (the names of users without a place).
                const QString nome = Formata(item.campo, n);
                if (!m_motor.campo(nome)) continue;
                adicionaCampo(formPainel, nome, QString::fromUtf8(item.rotulo));
                campos.campos << nome;
            }
            caixa->adiciona(painel);
            // The names are kept so that aplicaPortoesSubPaginas() can hide the panel when none of
            // its fields is present; a panel left without names hides too.
            m_paineis << campos;
        }
        coluna->addWidget(caixa);
    }
    // Takes up the spare height, so short pages stay packed at the top.
    coluna->addStretch();
    rolagem->setWidget(conteudo);
    return rolagem;
}

// The binder makes the widget for the field; the rest chooses how its row looks. The name has to
// be known to the engine, whose row is dereferenced below.
void TfrmEditorPainel::adicionaCampo(QFormLayout* form, const QString& nome, const QString& legenda) {
    QWidget* pai = form->parentWidget();
    QWidget* widget = m_ligador->cria(nome, pai);
    m_campos << nome;
    // A group box carries the caption as its own title, so it spans the row and gets no entry in
    // m_rotulos.
    if (auto* grupo = qobject_cast<QGroupBox*>(widget)) {
        grupo->setTitle(legenda);
        form->addRow(grupo);
        return;
    }
    const TCampo& campo = *m_motor.campo(nome);
    ajusta(widget, campo);
    auto* rotulo = new QLabel(legenda, pai);
    m_rotulos.insert(nome, rotulo);
    if (!campo.comboUnidade) return form->addRow(rotulo, widget);
    // A two-unit time: the edit and its unit list side by side.
    auto* unidade = pai->findChild<QComboBox*>(campo.repetido() ? Formata(campo.comboUnidade, m_motor.item(nome))
                                                                : QString::fromUtf8(campo.comboUnidade));
    // The list is found by object name under the form's parent, so cria() must already have made
    // it there. For item 2 of a repeated field, the list's pattern is filled with 2.
    ajusta(unidade, campo);
    auto* linha = new QHBoxLayout;
    linha->addWidget(widget);
    linha->addWidget(unidade);
    form->addRow(rotulo, linha);
}

// An edit as wide as what it shows, a list or time that takes the wheel only
// with the focus, the chart tall enough for its bars.
void TfrmEditorPainel::ajusta(QWidget* widget, const TCampo& campo) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const QString amostra(Caracteres(campo, edit->maxLength()), 'W');
        // With a 'W' 14 pixels wide, an address of 16 characters gets 16 * 14 / 2 + 16 = 128
        // pixels.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(amostra) / 2 + kMargemEdit);
    }
    if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)) {
        // StrongFocus takes focus by Tab or click but not by the wheel. Otherwise the wheel itself
        // could give the focus that the filter then accepts.
        widget->setFocusPolicy(Qt::StrongFocus);
        widget->installEventFilter(m_rodaSoComFoco);
    }
    if (campo.widget == campos::EWidget::Grafico) widget->setMinimumHeight(kAlturaGrafico);
}

// Null when the layout has no such form; subPagina is empty for a page with an untitled sub-page.
QFormLayout* TfrmEditorPainel::formulario(int pagina, const QString& subPagina) const {
    return m_formularios.value(Chave(pagina, subPagina));
}

void TfrmEditorPainel::colocaPagina(int pagina, const QString& subPagina, QWidget* conteudo) {
    QWidget* lugar = m_lugares.value(Chave(pagina, subPagina));
    // No external place has this key: conteudo is not adopted and stays with the caller.
    if (!lugar) return;
    lugar->layout()->addWidget(conteudo);
}

void TfrmEditorPainel::aplicaPortoesSubPaginas() {
    // Tabs are matched by title within their own tab widget. A hidden tab keeps its index and its
    // contents, so a later change of the gates can show it again.
    for (const auto& [abas, sub] : m_subPaginasComPortao)
        for (int i = 0; i < abas->count(); ++i)
            if (abas->tabText(i) == QString::fromUtf8(sub->titulo))
                abas->setTabVisible(i, campos::Aberto(sub->portoes, m_motor.portoes()));
    // A zone or user panel none of whose fields is present hides.
    QSet<TCaixaPaineis*> caixas;
    for (const TPainelCampos& p : std::as_const(m_paineis)) {
        const bool algum =
            std::ranges::any_of(p.campos, [this](const QString& nome) { return m_motor.presente(nome); });
        // isHidden() tells what was set on the panel itself. isVisible() would also be false for a
        // panel on a page not shown and would give a wrong comparison here.
        if (p.painel->isHidden() == !algum) continue;
        p.painel->setHidden(!algum);
        // The cast relies on adiciona() having made the box the panel's parent. The set holds each
        // box once, so one with ten changed panels is rearranged once.
        caixas.insert(static_cast<TCaixaPaineis*>(p.painel->parentWidget()));
    }
    for (TCaixaPaineis* caixa : caixas) caixa->reorganiza();
}

void TfrmEditorPainel::ligaTeclas() {
    std::vector<int> teclas = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Tab};
    // One function key more than there are pages: with 5 pages, Ctrl+F1 to Ctrl+F6.
    for (int f = 0; f < int(m_layout.paginas.size()) + 1; ++f) teclas.push_back(Qt::Key_F1 + f);
    for (int tecla : teclas) {
        auto* atalho = new QShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(tecla))), this);
        connect(atalho, &QShortcut::activated, this, [this, tecla] {
            const auto pagina =
                PaginaDaTecla(tecla, Qt::ControlModifier, m_paginas->currentIndex(), m_paginas->count());
            // PaginaDaTecla() may give no page for the current position; the key then does
            // nothing.
            if (pagina) mostraPagina(*pagina);
        });
    }
    // These work without Ctrl and reach the connect menu; outside telephone mode
    // escolheItemConectar() ignores them.
    for (int tecla = Qt::Key_F5; tecla <= Qt::Key_F8; ++tecla) {
        auto* atalho = new QShortcut(QKeySequence(tecla), this);
        connect(atalho, &QShortcut::activated, this,
                [this, tecla] { escolheItemConectar(ItemDaTeclaFone(tecla, Qt::NoModifier)); });
    }
}

// In telephone mode a function key chooses a connect menu item the menu
// shows, as a click on it would.
void TfrmEditorPainel::escolheItemConectar(const char* item) {
    if (!m_contexto.dm.ModoFone || !item) return;
    // Both sides are compared as plain captions, with the action's text passed through
    // LegendaDoMenu(). Hidden actions are skipped, so "Desconectar" cannot be chosen while there
    // is no link.
    for (QAction* acao : m_menuConectar->actions())
        if (acao->isVisible() && LegendaDoMenu(acao->text()) == QString::fromUtf8(item)) return acao->trigger();
}

void TfrmEditorPainel::mostraPagina(int pagina) {
    // setCurrentIndex() emits currentChanged before it returns, so the flag is up exactly while
    // paginaMudou() runs. A turn by key thus shows the page without visiting it.
    m_porTecla = true;
    m_paginas->setCurrentIndex(pagina);
    m_porTecla = false;
}

void TfrmEditorPainel::paginaMudou(int pagina) {
    if (m_porTecla) return;
    m_quadro.visitaPagina(pagina);
    atualizaBotoes();
}

void TfrmEditorPainel::pressionaConectar() {
    // The caption is the command, whether the user clicked the button or a menu item wrote it just
    // before.
    switch (AcaoDaLegenda(m_conectar->text())) {
        case EAcaoConectar::Desconectar: m_conexao->desconecta(); break;
        case EAcaoConectar::Serial: conectaSerial(); break;
        case EAcaoConectar::Ethernet: conectaEthernet(); break;
        // The caption goes along, as it tells which telephone connection was chosen.
        case EAcaoConectar::Telefone: conectaTelefone(m_conectar->text()); break;
    }
    // Also puts back the proper caption when a dialog was cancelled or nothing was connected.
    atualizaBotoes();
}

void TfrmEditorPainel::conectaSerial() {
    // A mismatch found on an earlier attempt must not carry over to this one.
    m_quadro.Flags.PainelIncompativel = false;
    m_paginas->setCurrentIndex(0);
    TfrmDialogSerial dialogo(m_portaCabo, m_contexto.velocidadeCabo, platform::portasDisponiveis(m_contexto.portas),
                             this);
    if (dialogo.exec() != QDialog::Accepted) return;
    // Already linked, either before the choice or while the dialog ran its event loop: a visit to
    // the page shown takes the place of a second link.
    if (m_conexao->ligado())
        m_quadro.visitaPagina(m_paginas->currentIndex());
    else
        m_conexao->ligaCabo();
}

void TfrmEditorPainel::conectaEthernet() {
    m_quadro.Flags.PainelIncompativel = false;
    m_paginas->setCurrentIndex(0);
    enlace::TFrmDialogConexaoRemota dialogo(m_contexto.dm.MatrizPC, m_contexto.ipAnterior, m_contexto.portaAnterior,
                                            this);
    if (dialogo.exec() != QDialog::Accepted) return;
    // Address and port are kept in the context, so the next dialog opens with them;
    // guardaEthernet, when given, receives the password as well. This happens even if a link is
    // already up.
    m_contexto.ipAnterior = dialogo.edtIP.text();
    m_contexto.portaAnterior = dialogo.edtPorta.text();
    if (m_contexto.guardaEthernet)
        m_contexto.guardaEthernet(dialogo.edtIP.text(), dialogo.edtPorta.text(), dialogo.edtSenha.text());
    if (m_conexao->ligado()) {
        m_quadro.visitaPagina(m_paginas->currentIndex());
        return;
    }
    // Without a supplier the link gets a default-made configuration.
    const enlace::TConfigDireto config = m_contexto.configDireto ? m_contexto.configDireto() : enlace::TConfigDireto{};
    m_conexao->ligaEthernet(dialogo.edtIP.text(), dialogo.edtPorta.text().toUShort(), dialogo.edtSenha.text(), config);
}

// By modem or callback, for a member with a telephone link: only for a saved
// client with the panel's telephone; the dial-up reads the codes and the
// answering-machine bypass from the fields, and once it links the program
// starts this window's link.
void TfrmEditorPainel::conectaTelefone(const QString& legenda) {
    const TCamposTelefone& campos = m_membro.telefone;
    // Without a telephone field in the member, or a dialer in the context, the choice has no
    // effect.
    if (!campos.telefone || !m_contexto.conectaTelefone) return;
    m_quadro.Flags.PainelIncompativel = false;
    // With no clienteSalvo function there is no check and the client counts as saved.
    if (m_contexto.clienteSalvo && !m_contexto.clienteSalvo()) {
        QApplication::beep();
        // The save button is looked up by name among the children and may be absent; the balloon
        // then points at the window itself.
        auto* salvar = findChild<QPushButton*>("btnSalvar");
        if (salvar) salvar->setEnabled(true);
        widgets::TBalao::DaJanela(this).mostra(salvar ? static_cast<QWidget*>(salvar) : this, {},
                                               QStringLiteral("Salve o cliente antes de conectar."), kBalaoConectarMs);
        return;
    }
    const QString telefone = m_motor.texto(campos.telefone);
    if (telefone.isEmpty()) {
        // The first page is brought up before the edit takes the focus, since a widget on a hidden
        // page cannot show it.
        m_paginas->setCurrentIndex(0);
        auto* edit = qobject_cast<QLineEdit*>(m_ligador->widget(campos.telefone));
        QApplication::beep();
        if (edit) {
            edit->setFocus();
            edit->selectAll();
        }
        widgets::TBalao::DaJanela(this).mostra(edit ? static_cast<QWidget*>(edit) : this, {},
                                               QStringLiteral("Informe o telefone para conectar."), kBalaoConectarMs);
        return;
    }
    // The values are taken from the engine at this moment, so edits not yet saved count too.
    m_contexto.conectaTelefone({.telefone = telefone,
                                .codigoPC = m_motor.texto(campos.codigoPC),
                                .codigoPainel = m_motor.texto(campos.codigoPainel),
                                .enganaSecretaria = EnganaSecretariaMarcada(),
                                .tempoEnganaSecretaria = TempoEnganaSecretaria()},
                               legenda.toUpper(), this);
}

// False, too, for a member that has no such box.
bool TfrmEditorPainel::EnganaSecretariaMarcada() const {
    const char* caixa = m_membro.telefone.enganaSecretaria;
    return caixa && m_motor.valor(caixa).toInt() != 0;
}

QString TfrmEditorPainel::TempoEnganaSecretaria() const {
    const char* tempo = m_membro.telefone.tempoEngana;
    return tempo ? m_motor.texto(tempo) : QString();
}

// Shown once the link's end of command is over: the box runs an event loop.
void TfrmEditorPainel::avisaTransferenciaIncompleta(const TTransferenciaIncompleta& transferencia) {
    // The text is made now and copied into the call below, which then does not depend on the
    // signal's argument. Carriage returns become line feeds for the message box.
    const QString texto = TextoTransferenciaIncompleta(transferencia, m_layout.paginas).replace('\r', '\n');
    // With this window as context, Qt drops the queued call if the window is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, texto] { widgets::MensagemAviso(texto, this); }, Qt::QueuedConnection);
}

void TfrmEditorPainel::baixarBuffer() {
    // As for the telephone, a client not yet saved stops the request, and a missing check function
    // lets it through.
    if (m_contexto.clienteSalvo && !m_contexto.clienteSalvo()) {
        widgets::MensagemErro(QStringLiteral("Salve o cliente antes de fazer o download do buffer."), this);
        return;
    }
    m_quadro.baixarBuffer();
    atualizaBotoes();
}

// For a link made outside this window's own dialogs, such as the dial-up asked for by
// conectaTelefone().
void TfrmEditorPainel::IniciaEnlace() {
    m_conexao->iniciaEnlace();
    atualizaBotoes();
}

void TfrmEditorPainel::keyPressEvent(QKeyEvent* evento) {
    // Esc goes through close(), and so through closeEvent(), instead of QDialog's own handling,
    // which would call reject().
    if (evento->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TfrmEditorPainel::PressionaDesconectar() {
    // Sets the caption first, as the menu item does, because pressionaConectar() acts on it.
    m_conectar->setText(QStringLiteral("Desconectar"));
    pressionaConectar();
}

QString TfrmEditorPainel::TextoControle(const QString& nome) const { return m_motor.texto(nome); }

void TfrmEditorPainel::TrazParaFrente() {
    raise();
    activateWindow();
}

void TfrmEditorPainel::aplicaHabilitados(const std::function<bool(const QString&)>& habilitado) {
    for (const QString& nome : m_campos) {
        QWidget* w = m_ligador->widget(nome);
        if (!w) continue;
        // For a group this covers the whole box; a check box inside a disabled group stays
        // disabled whatever its own answer below.
        w->setEnabled(habilitado(nome));
        if (!qobject_cast<QGroupBox*>(w)) continue;
        for (QCheckBox* caixa : w->findChildren<QCheckBox*>()) {
            const QVariant bit = caixa->property(kPropriedadeBit);
            if (!bit.isValid()) continue;
            // Each box of a group is asked for by field name and bit, as in "field/3". Boxes
            // without the mark were not made for a bit and are left alone.
            const bool habilitada = habilitado(nome + '/' + QString::number(bit.toInt()));
            caixa->setEnabled(habilitada);
            Risca(caixa, !habilitada);
        }
    }
}

QCheckBox* TfrmEditorPainel::caixaAcimaDe(const QString& campo, const QString& legenda, const QString& nomeObjeto) {
    QWidget* widget = m_ligador->widget(campo);
    int linha = -1;
    QFormLayout* form = nullptr;
    // Looks for the field as a direct item of the sub-pages' forms. One in a numbered panel, or
    // beside its unit list, is not found, and the caller gets null.
    for (QFormLayout* f : std::as_const(m_formularios))
        if (widget && f->indexOf(widget) >= 0) {
            form = f;
            f->getWidgetPosition(widget, &linha, nullptr);
        }
    if (!form) return nullptr;
    auto* caixa = new QCheckBox(legenda);
    caixa->setObjectName(nomeObjeto);
    // The new row takes the field's index and pushes it down, so of several boxes added above one
    // field the last is nearest to it.
    form->insertRow(linha, caixa);
    return caixa;
}

void TfrmEditorPainel::atualizaBotoes() {
    const int pagina = m_paginas->currentIndex();
    const TEstadoBotoes estado = m_quadro.botoes(pagina);
    // Two separate facts: onLine drives the indicator, while ligado drives the connect button, its
    // menu and the derived windows.
    const bool ligado = m_conexao->mostraLigado();
    m_indicador->setText(estado.onLine ? QStringLiteral("On Line") : QStringLiteral("Off Line"));
    m_indicador->setStyleSheet(estado.onLine ? QStringLiteral("color: green; font-weight: bold")
                                             : QStringLiteral("color: red; font-weight: bold"));
    m_desconectar->setVisible(ligado);
    // Overwrites the caption a menu choice left, so that the next click does what the link's state
    // calls for.
    m_conectar->setText(LegendaBotaoConectar(m_membro, ligado, m_houveEnlace));
    // While linked a click disconnects and no drop-down arrow shows (the
    // menu, with "Desconectar", still opens on a long press).
    m_conectar->setPopupMode(ligado ? QToolButton::DelayedPopup : QToolButton::MenuButtonPopup);
    m_conectar->setStyleSheet(ligado ? QStringLiteral("QToolButton::menu-indicator { image: none; }") : QString());
    // Each name must be in m_botoes, where montaBarra() put it; the result is dereferenced
    // unchecked.
    for (const TBotao& b : kBotoes) m_botoes.value(b.nome)->setEnabled(estado.*b.habilitado);
    m_botoes.value("btnBufferEventos")->setEnabled(estado.bufferEventos);
    m_botoes.value("btnBufferDownload")->setEnabled(estado.baixarBuffer);
    // Comes last, so a derived window sees the frame's own buttons already up to date.
    botoesAtualizados(ligado);
}

}  // namespace programador
