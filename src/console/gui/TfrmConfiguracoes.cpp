/*
 * Edits the program's settings on a stack of pages, with m_paginas as the working copy between the
 * hub and the controls. The tables below tie a control's name to a member of that copy, so
 * mostra() and le() can copy in either direction by looping over them. A user's change runs
 * alterado(), which reads the controls, applies the rules between settings and shows the result.
 * Nothing is handed over for saving until actSalvarExecute() has validated the copy. Buttons that
 * change the copy directly call le() first and mostra() afterwards.
 */
#include "console/gui/TfrmConfiguracoes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "console/TSalvarConfiguracoes.h"
#include "console/gui/AplicaDireitos.h"
#include "console/gui/BalaoDeErro.h"
#include "data/ChavesConfigArquivoIni.h"
#include "platform/Programs.h"
#include "platform/SerialPorts.h"

namespace console {

namespace {

using M = TPaginasConfiguracao;

// Same order as TPagina and as the list of pages in the constructor, which pairs titles and pages
// by index.
const QStringList TitulosPaginas{
    "Geral", "Monitoramento", "Tempos", "Eventos Internos", "Cabeçalho do relatório", "Banco de Dados"};

// The boxes, spin boxes and lists of the pages and the value each edits.
struct TCaixa {
    const char* nome;
    const char* rotulo;
    bool M::*membro;
};
// nome is both the object name and the key in m_caixas. Each row needs its box created by caixa()
// on some page, because mostra() and le() use the looked-up pointer unchecked.
const TCaixa Caixas[] = {
    {"chkDispositivoPend", "Quando houver dispositivo pendente", &M::alarmeDispPendente},
    {"chkFalhaComSerial", "Quando houver falha de comunicação serial", &M::alarmeFalhaComSerial},
    {"chkFalhaInternet", "Quando houver falha de internet", &M::alarmeFalhaInternet},
    {"chkFalhaServico", "Quando houver falha de serviço", &M::alarmeFalhaServico},
    {"chkLiberarDispAutomaticamente", "Liberar dispositivos pendentes automaticamente", &M::liberarAutomaticamente},
    {"chkHabGerenUser", "Habilitar gerenciamento de usuários", &M::gerenciamentoDeUsuarios},
    {"chkComunicacaoAtivada", "Ativar comunicação serial", &M::comunicacaoAtivada},
    {"chkSoftwareSSM", "Utilizar configurações para comunicar com o software SSM", &M::softwareSSM},
    {"chkHabilitaAjusteKeepAliveAutomatico", "Habilita ajuste de Keep Alive Manual", &M::keepAliveManual},
    {"chkManutencaoPeriodicaBancoDeDados", "Manutenção periódica do banco de dados.", &M::manutencao},
};
struct TSpin {
    const char* nome;
    const char* rotulo;
    int M::*membro;
    int minimo, maximo;
};
// The spin box clamps to this range. With limits 2 and 99, a timeoutGPRS of 1 would be shown as 2,
// and the next le() would put 2 in the model.
const TSpin Spins[] = {
    {"seNumReceptora", "N° da receptora: (1 até 99)", &M::numReceptora, 1, 99},
    {"seGrupoReceptora", "Grupo da receptora: (1 até 9)", &M::grupoReceptora, 1, 9},
    {"seFreqHeartBeat", "Frequência de Heartbeat (segundos):", &M::freqHeartBeat, 1, 50},
    {"seFreqHeartBeatFalha", "Frequência de Heartbeat se não houver resposta (segundos):", &M::freqHeartBeatFalha, 1,
     50},
    {"seNumTentativasHeartBeat",
     "Número de tentativas de envio de Heartbeat antes de informar falha de PC:", &M::numTentativasHeartBeat, 1, 20},
    {"seTempoFalhaKeepAliveGPRSDefault", "gerar evento de falha de keep alive via GPRS (minutos):", &M::timeoutGPRS, 2,
     99},
    {"seTempoFalhaKeepAliveETHEDefault",
     "gerar evento de falha de keep alive via Ethernet (minutos):", &M::timeoutEthernet, 2, 99},
    {"IntervaloKeepAliveGPRSManual", "Intervalo de keep alive via GPRS(minutos):", &M::intervaloGPRS, 1, 99},
    {"IntervaloKeepAliveEthernetManual", "Intervalo de keep alive via Ethernet(minutos):", &M::intervaloEthernet, 1,
     99},
};
// Lists chosen by item index, and lists chosen by text.
struct TListaIndice {
    const char* nome;
    const char* rotulo;
    const QStringList* itens;
    int M::*membro;
};
// The model holds the position in the item list, so reordering such a list changes what a given
// number selects.
const TListaIndice ListasIndice[] = {
    {"cbbNotificacaoSonoraEventos", "Notificação sonora de evento:", &M::ItensNotificacao, &M::notificacao},
    {"cbbStopbit", "Stopbit:", &M::ItensStopbit, &M::stopbit},
    {"cbbParidade", "Paridade:", &M::ItensParidade, &M::paridade},
    {"cbbProtocolo", "Protocolo:", &M::ItensProtocolo, &M::protocolo},
};
struct TListaTexto {
    const char* nome;
    const char* rotulo;
    const QStringList* itens;  // none: the ports present
    QString M::*membro;
};
// The model holds the item's text. A text that is not among the items selects nothing, and le()
// then reads it back as empty.
const TListaTexto ListasTexto[] = {
    {"cbbPortaSerial", "Porta serial:", nullptr, &M::portaSerial},
    {"cbbBaudrate", "Baudrate:", &M::ItensBaudrate, &M::baudrate},
    {"cbbDatabits", "Databits:", &M::ItensDatabits, &M::databits},
    {"cbbFormatoDataMCDI", "Formato:", &M::ItensFormatoMCDI, &M::formatoDataMCDI},
    {"cbbTempoDesconecDisp",
     "desconectar cliente após ocorrer falha de keep alive (minutos):", &M::ItensTempoDesconexao, &M::tempoDesconexao},
};

const QStringList Dias{"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};

// No separator is added here, so pastaDoPrograma() has to end with one.
QString pastaDeSons() { return platform::pastaDoPrograma() + "sons/"; }

QLabel* dica(QWidget* pai, const QString& texto) {
    auto* d = new QLabel(texto, pai);
    d->setWordWrap(true);
    return d;
}

// The title is escaped because the label shows it as rich text. grupo(), fim() and
// AdicionaAcaoBancoDeDados() cast the page's layout to QVBoxLayout without a check, so it must
// remain one.
QWidget* pagina(QWidget* pai, const QString& titulo, const QString& dica = {}) {
    auto* w = new QWidget(pai);
    auto* l = new QVBoxLayout(w);
    auto* t = new QLabel("<b>" + titulo.toHtmlEscaped() + "</b>", w);
    l->addWidget(t);
    if (!dica.isEmpty()) {
        auto* d = new QLabel(dica, w);
        d->setWordWrap(true);
        l->addWidget(d);
    }
    return w;
}

QFormLayout* grupo(QWidget* pagina, const QString& titulo) {
    auto* g = new QGroupBox(titulo, pagina);
    static_cast<QVBoxLayout*>(pagina->layout())->addWidget(g);
    return new QFormLayout(g);
}

// The stretch pushes the groups to the top and must be the last item of the page:
// AdicionaAcaoBancoDeDados() counts on that when it inserts its button.
void fim(QWidget* pagina) { static_cast<QVBoxLayout*>(pagina->layout())->addStretch(); }

}  // namespace

TfrmConfiguracoes::TfrmConfiguracoes(TdmLocal& hub, IMensagens& mensagens, QWidget* parent)
    : QWidget(parent, Qt::Window), m_hub(hub), m_mensagens(mensagens) {
    setObjectName("frmConfiguracoes");
    setWindowTitle("Configurações");
    // Loaded before the pages are built, because lista() fills the serial port list from
    // m_paginas.portasSeriais.
    m_paginas.Carrega(hub.GetConfig(), hub.GetMonit(), hub.GetEventosInternos(), hub.GetConfigArqIni(),
                      hub.GetConfigCabecalhoRelatorio(),
                      NumerosDasPortas(platform::portasDisponiveis(hub.GetConfigArqIni().PortasSeriais)),
                      pastaDeSons());

    m_lista = new QListWidget(this);
    m_pilha = new QStackedWidget(this);
    m_salvar = new QPushButton("Salvar", this);
    m_salvar->setObjectName("actSalvar");
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_lista, 0, 0);
    layout->addWidget(m_pilha, 0, 1);
    layout->addWidget(m_salvar, 1, 1, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    m_lista->setFixedWidth(180);

    // The position in this list becomes the TPagina value, the row in m_lista and the index in
    // m_pilha.
    const QList<QWidget*> paginas{criaGeral(),           criaMonitoramento(), criaTempos(),
                                  criaEventosInternos(), criaRelatorio(),     criaBancoDeDados()};
    for (int i = 0; i < paginas.size(); ++i) {
        paginas[i]->setObjectName(NomeDaPagina(TPagina(i)));
        AdicionaPagina(TitulosPaginas[i], paginas[i]);
    }
    // Connected before AplicaDireitos() picks the first row, so that the stack follows that
    // choice.
    connect(m_lista, &QListWidget::currentRowChanged, m_pilha, &QStackedWidget::setCurrentIndex);
    connect(m_salvar, &QPushButton::clicked, this, &TfrmConfiguracoes::actSalvarExecute);
    AplicaDireitos();

    // mostra() touches the controls of every page, so it can run only once they are all built.
    // What it fills in is not an edit, hence the flag is cleared.
    mostra();
    marcaAlterado(false);
    resize(760, 560);
}

// Adds one row and one page together. The two must keep equal indexes, since the chosen row drives
// the stack and AplicaDireitos() matches them by number.
void TfrmConfiguracoes::AdicionaPagina(const QString& titulo, QWidget* pagina) {
    m_lista->addItem(titulo);
    m_pilha->addWidget(pagina);
}

void TfrmConfiguracoes::AdicionaAcaoBancoDeDados(QAction* acao) {
    QWidget* pagina = m_pilha->widget(int(TPagina::BancoDeDados));
    auto* botao = new QToolButton(pagina);
    botao->setObjectName("btnManutBD");
    // The button takes its text and enabled state from the action and triggers it when clicked, so
    // nothing has to be connected here.
    botao->setDefaultAction(acao);
    botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* layout = static_cast<QVBoxLayout*>(pagina->layout());
    layout->insertWidget(layout->count() - 1, botao, 0, Qt::AlignLeft);  // before the closing stretch
}

// A page the user logged in now may not use cannot be chosen, and its
// controls are disabled; "Salvar" needs its own right.
void TfrmConfiguracoes::AplicaDireitos() {
    const QHash<QString, bool> controles = m_hub.ControlesHabilitados();
    // The rights go to the controls first, because the loop after it derives each row's flags from
    // whether its page ended up enabled. isEnabledTo(this) leaves out the state of the window
    // itself.
    console::AplicaDireitos(*this, controles);
    for (int i = 0; i < m_pilha->count(); ++i)
        m_lista->item(i)->setFlags(m_pilha->widget(i)->isEnabledTo(this) ? Qt::ItemIsSelectable | Qt::ItemIsEnabled
                                                                         : Qt::NoItemFlags);
    // A name absent from the hash gives false, so saving is refused unless the right is present.
    // marcaAlterado() is then called with the unchanged flag just to refresh the button.
    m_podeSalvar = controles.value(m_salvar->objectName());
    marcaAlterado(m_alterado);
    // The current page is kept while it is still allowed. Otherwise the first allowed row is
    // taken: with rows 0 and 1 barred, row 2. If none is allowed, the selection stays as it is.
    if (m_lista->currentRow() >= 0 && m_lista->currentItem()->flags() != Qt::NoItemFlags) return;
    for (int i = 0; i < m_lista->count(); ++i)
        if (m_lista->item(i)->flags() != Qt::NoItemFlags) {
            m_lista->setCurrentRow(i);
            return;
        }
}

void TfrmConfiguracoes::showEvent(QShowEvent* evento) {
    // The window may be hidden and shown again after another user has logged in, so the rights are
    // applied anew each time it appears.
    AplicaDireitos();
    QWidget::showEvent(evento);
}

void TfrmConfiguracoes::MostraPagina(TPagina pagina) { m_lista->setCurrentRow(int(pagina)); }

bool TfrmConfiguracoes::Alterado() const { return m_alterado; }

void TfrmConfiguracoes::marcaAlterado(bool alterado) {
    m_alterado = alterado;
    // Needs both an unsaved change and the right to save, so a change of user does not lose the
    // fact that something was edited.
    m_salvar->setEnabled(alterado && m_podeSalvar);
}

// ---- Pages ---------------------------------------------------------------------

QLineEdit* TfrmConfiguracoes::criaCampo(TCampo campo, QWidget* pai) {
    const TDescricaoCampo& d = DescricaoCampo(campo);
    auto* e = new QLineEdit(pai);
    e->setObjectName(d.nome);
    e->setMaxLength(d.largura);
    if (d.soDigitos) e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
    // textEdited is emitted for the user's typing and not for setText(), so filling the field does
    // not count as an edit.
    connect(e, &QLineEdit::textEdited, this, &TfrmConfiguracoes::alterado);
    // Each TCampo up to NumeroDeCampos must pass through here once, as mostra() and le() walk the
    // whole array without testing for null.
    m_campos[size_t(campo)] = e;
    return e;
}

// Builds the list and its test button in one group, so that habilita() can turn both off together.
// The created list is handed back through combo; padrao is captured as a bare pointer and must
// outlive the window.
QWidget* TfrmConfiguracoes::criaSom(TListaSom TPaginasConfiguracao::*lista, const QString& titulo, const char* padrao,
                                    QComboBox*& combo) {
    auto* painel = new QGroupBox(titulo, this);
    auto* l = new QHBoxLayout(painel);
    combo = new QComboBox(painel);
    auto* testar = new QPushButton("Testar", painel);
    l->addWidget(combo, 1);
    l->addWidget(testar);
    connect(combo, &QComboBox::activated, this, &TfrmConfiguracoes::alterado);
    connect(testar, &QPushButton::clicked, this, [this, lista, padrao, testar] {
        testar->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Reads the controls first, so the sound tested is the one now selected even if it was not
        // saved. The test does not mark the settings as changed.
        le();
        const TListaSom& som = m_paginas.*lista;
        if (som.escolhido.isEmpty())
            m_hub.Som().playBuiltIn(platform::SoundPlayer::Repeat::Once);
        else
            m_hub.Som().playFile(som.Caminho(padrao), platform::SoundPlayer::Repeat::Once);
        QApplication::restoreOverrideCursor();
        testar->setEnabled(true);
    });
    return painel;
}

QCheckBox* TfrmConfiguracoes::caixa(const QString& nome, QWidget* pai) {
    // nome must be a row of Caixas: the result of the search is used without comparing it to the
    // end. The same holds for spin() and its table.
    const TCaixa* c =
        std::find_if(std::begin(Caixas), std::end(Caixas), [&](const TCaixa& c) { return nome == c.nome; });
    auto* w = new QCheckBox(QString::fromUtf8(c->rotulo), pai);
    w->setObjectName(nome);
    // clicked is emitted by the user's action and not by setChecked(), unlike the valueChanged of
    // the spin boxes.
    connect(w, &QCheckBox::clicked, this, &TfrmConfiguracoes::alterado);
    m_caixas.insert(nome, w);
    return w;
}

void TfrmConfiguracoes::spin(QFormLayout* form, const QString& nome) {
    const TSpin* s = std::find_if(std::begin(Spins), std::end(Spins), [&](const TSpin& s) { return nome == s.nome; });
    auto* w = new QSpinBox(form->parentWidget());
    w->setObjectName(nome);
    // The range is set before the connection. Raising the minimum above 0 changes the value and
    // emits valueChanged, and alterado() would then read controls that do not exist yet.
    w->setRange(s->minimo, s->maximo);
    // Only the arrows change the value; typing (Delete among them) does nothing.
    w->findChild<QLineEdit*>()->setReadOnly(true);
    // valueChanged also fires on setValue(), so the calls made by mostra() are stopped by the
    // m_mostrando test in alterado().
    connect(w, &QSpinBox::valueChanged, this, &TfrmConfiguracoes::alterado);
    m_spins.insert(nome, w);
    form->addRow(QString::fromUtf8(s->rotulo), w);
}

void TfrmConfiguracoes::lista(QFormLayout* form, const QString& nome) {
    auto* w = new QComboBox(form->parentWidget());
    w->setObjectName(nome);
    QString rotulo;
    for (const TListaIndice& l : ListasIndice)
        if (nome == l.nome) {
            w->addItems(*l.itens);
            rotulo = QString::fromUtf8(l.rotulo);
        }
    for (const TListaTexto& l : ListasTexto)
        if (nome == l.nome) {
            // Without a fixed item list the entries are the ports found when the window was
            // created; they are not looked up again later.
            w->addItems(l.itens ? *l.itens : m_paginas.portasSeriais);
            rotulo = QString::fromUtf8(l.rotulo);
        }
    connect(w, &QComboBox::activated, this, &TfrmConfiguracoes::alterado);
    m_combos.insert(nome, w);
    form->addRow(rotulo, w);
    // The label is remembered so that habilita() can grey it together with the list and the hint
    // above it.
    if (nome == "cbbFormatoDataMCDI") m_rotulosMCDI << form->labelForField(w);
}

QWidget* TfrmConfiguracoes::criaGeral() {
    QWidget* p = pagina(this, "Opções gerais");
    QFormLayout* internet = grupo(p, "Comunicação via internet");
    internet->addRow(dica(p,
                          "Configure a porta de comunicação que estará aberta para receber eventos dos "
                          "dispositivos."));
    internet->addRow("Porta:", criaCampo(TCampo::PortaIP, p));
    // Hidden but still created, because the loops over m_campos need it and its text must survive
    // the trip through le().
    criaCampo(TCampo::EnderecoIPServidor, p)->hide();
    QFormLayout* sons = grupo(p, "Sons");
    sons->addRow(dica(p, "Decida se o Veltra Com irá notificá-lo quando chegar eventos"));
    lista(sons, "cbbNotificacaoSonoraEventos");
    for (const char* nome : {"chkDispositivoPend", "chkFalhaComSerial", "chkFalhaInternet", "chkFalhaServico"})
        sons->addRow(caixa(nome, p));
    m_painelSomFalha =
        criaSom(&M::somFalha, "Som de falha e dispositivo pendente:", dados::kSomFalhaPadrao, m_somFalha);
    m_painelSomEvento = criaSom(&M::somEvento, "Som de chegada de evento:", dados::kSomEventoPadrao, m_somEvento);
    sons->addRow(m_painelSomFalha);
    sons->addRow(m_painelSomEvento);
    QFormLayout* outras = grupo(p, "Outras opções");
    outras->addRow(caixa("chkLiberarDispAutomaticamente", p));
    outras->addRow(caixa("chkHabGerenUser", p));
    fim(p);
    return p;
}

QWidget* TfrmConfiguracoes::criaMonitoramento() {
    QWidget* p = pagina(this, "Comunicação com software de monitoramento",
                        "Configure a porta serial para enviar os eventos para o software de monitoramento");
    QFormLayout* serial = grupo(p, "Comunicação via serial (RS-232)");
    serial->addRow(dica(p,
                        "Parâmetros da comunicação serial. Devem ser iguais as configurações do software de "
                        "monitoramento"));
    serial->addRow(caixa("chkComunicacaoAtivada", p));
    for (const char* nome : {"cbbPortaSerial", "cbbBaudrate", "cbbDatabits", "cbbStopbit", "cbbParidade"})
        lista(serial, nome);
    serial->addRow(caixa("chkSoftwareSSM", p));
    QFormLayout* protocolo = grupo(p, "Configurações de protocolo");
    protocolo->addRow(dica(p,
                           "Defina o protocolo que o software Veltra Com comunicará com o software de "
                           "monitoramento."));
    lista(protocolo, "cbbProtocolo");
    protocolo->addRow(dica(p, "Determine o Nº e o grupo do receptor de eventos que o software deverá enviar"));
    spin(protocolo, "seNumReceptora");
    spin(protocolo, "seGrupoReceptora");
    QLabel* mcdi = dica(p, "Formato da data para o protocolo MCDI");
    protocolo->addRow(mcdi);
    m_rotulosMCDI << mcdi;
    lista(protocolo, "cbbFormatoDataMCDI");
    QFormLayout* heartbeat = grupo(p, "Configurações de Heart Beat");
    for (const char* nome : {"seFreqHeartBeat", "seFreqHeartBeatFalha", "seNumTentativasHeartBeat"})
        spin(heartbeat, nome);
    fim(p);
    return p;
}

QWidget* TfrmConfiguracoes::criaTempos() {
    QWidget* p = pagina(this, "Tempos",
                        "Defina os tempos de keep alive e de desconexão padrão que serão utilizados quando um novo "
                        "dispositivo se conectar ao software.");
    QFormLayout* limite = grupo(p, "Limite de tempo sem comunicação");
    limite->addRow(new QLabel("Limite de tempo padrão para:", p));
    spin(limite, "seTempoFalhaKeepAliveGPRSDefault");
    spin(limite, "seTempoFalhaKeepAliveETHEDefault");
    lista(limite, "cbbTempoDesconecDisp");
    limite->addRow(caixa("chkHabilitaAjusteKeepAliveAutomatico", p));
    spin(limite, "IntervaloKeepAliveGPRSManual");
    spin(limite, "IntervaloKeepAliveEthernetManual");
    fim(p);
    return p;
}

QWidget* TfrmConfiguracoes::criaEventosInternos() {
    QWidget* p = pagina(this, "Eventos internos");
    QFormLayout* id = grupo(p, "Identificação dos eventos");
    for (const TCampo c : {TCampo::Conta, TCampo::Particao, TCampo::Zona})
        id->addRow(QString::fromUtf8(DescricaoCampo(c).rotulo), criaCampo(c, p));
    auto* codigos = new QGroupBox("Códigos dos eventos", p);
    static_cast<QVBoxLayout*>(p->layout())->addWidget(codigos);
    auto* grade = new QGridLayout(codigos);
    grade->addWidget(new QLabel("<b>Código do evento</b>", codigos), 0, 0);
    grade->addWidget(new QLabel("<b>Descrição</b>", codigos), 0, 1);
    grade->addWidget(new QLabel("<b>Enviar</b>", codigos), 0, 2);
    for (int i = 0; i < NumeroDeLinhasEventos; ++i) {
        const TLinhaEventoInterno& l = LinhasEventosInternos()[i];
        // The code fields have to be consecutive in TCampo and in the order of
        // LinhasEventosInternos(). Grid row 0 holds the headings, so line i = 2 uses
        // PrimeiroCodigo + 2 and goes to row 3.
        grade->addWidget(criaCampo(TCampo(int(TCampo::PrimeiroCodigo) + i), codigos), i + 1, 0);
        grade->addWidget(new QLabel(QString::fromUtf8(l.rotulo), codigos), i + 1, 1);
        m_enviar[i] = new QCheckBox(codigos);
        m_enviar[i]->setObjectName(l.nomeEnviar);
        connect(m_enviar[i], &QCheckBox::clicked, this, &TfrmConfiguracoes::alterado);
        grade->addWidget(m_enviar[i], i + 1, 2);
        auto* padrao = new QPushButton("Padrão", codigos);
        // The first three characters of the field's name are exchanged for btn, so a name like
        // edtAbc would give btnAbc.
        padrao->setObjectName(QString(l.nomeCodigo).replace(0, 3, "btn"));
        connect(padrao, &QPushButton::clicked, this, [this, i] {
            // le() saves what the other controls hold now, since mostra() rewrites them all from
            // the model. The restore has to come between the two, or le() would overwrite it with
            // the old code.
            le();
            m_paginas.RestauraPadraoEvento(i);
            mostra();
            marcaAlterado(true);
        });
        grade->addWidget(padrao, i + 1, 3);
    }
    auto* todos = new QPushButton("Restaurar padrão em todos", codigos);
    todos->setObjectName("btnRestaurarPadraoEmTodos");
    connect(todos, &QPushButton::clicked, this, [this] {
        le();
        m_paginas.RestauraPadraoEventos();
        mostra();
        marcaAlterado(true);
    });
    grade->addWidget(todos, NumeroDeLinhasEventos + 1, 0, 1, 4, Qt::AlignRight);
    fim(p);
    return p;
}

QWidget* TfrmConfiguracoes::criaRelatorio() {
    QWidget* p = pagina(this, "Cabeçalho do relatório");
    QFormLayout* imagem = grupo(p, "Imagem (logotipo) do cabeçalho: Formato .bmp");
    m_logo = new QLabel(p);
    m_logo->setObjectName("imgImagem");
    m_logo->setFixedSize(240, 90);
    m_logo->setFrameShape(QFrame::Box);
    imagem->addRow(m_logo);
    auto* alterar = new QPushButton("Alterar imagem ...", p);
    auto* restaurar = new QPushButton("Restaurar padrão", p);
    imagem->addRow(alterar);
    imagem->addRow(restaurar);
    connect(alterar, &QPushButton::clicked, this, &TfrmConfiguracoes::alterarImagem);
    connect(restaurar, &QPushButton::clicked, this, [this] {
        // The same order as for the event codes: read, restore, show. The restored header stays in
        // the working copy until the user saves.
        le();
        m_paginas.RestauraPadraoCabecalho(platform::pastaDoPrograma());
        mostra();
        marcaAlterado(true);
    });
    QFormLayout* outras = grupo(p, "Outras informações");
    for (const TCampo c : {TCampo::Nome, TCampo::Cidade, TCampo::Telefone})
        outras->addRow(QString::fromUtf8(DescricaoCampo(c).rotulo), criaCampo(c, p));
    fim(p);
    return p;
}

QWidget* TfrmConfiguracoes::criaBancoDeDados() {
    QWidget* p = pagina(this, "Banco de dados",
                        "Marque esta opção para habilitar a manutenção periódica do banco de dados. Caso habilite "
                        "esta função o software exige que o usuário execute a manutenção do banco de dados na data "
                        "e hora programadas abaixo. ");
    QFormLayout* f = grupo(p, "Banco de dados");
    f->addRow(caixa("chkManutencaoPeriodicaBancoDeDados", p));
    // The time and the days share one panel, which habilita() enables only while periodic
    // maintenance is ticked.
    m_painelManutencao = new QWidget(p);
    auto* pm = new QFormLayout(m_painelManutencao);
    m_horario = new QTimeEdit(m_painelManutencao);
    m_horario->setObjectName("dtpManutencaoDB");
    m_horario->setDisplayFormat("HH:mm");
    // timeChanged is also emitted by setTime(), so this too depends on the guard in alterado().
    connect(m_horario, &QTimeEdit::timeChanged, this, &TfrmConfiguracoes::alterado);
    pm->addRow("Horário:", m_horario);
    auto* dias = new QWidget(m_painelManutencao);
    auto* ld = new QHBoxLayout(dias);
    // Sunday first, in step with Dias and with diasManutencao: index 0 is Domingo and index 6 is
    // Sábado.
    const char* nomes[] = {"chkDomingoManut", "chkSegundaManut", "chkTercaManut", "chkQuartaManut",
                           "chkQuintaManut",  "chkSextaManut",   "chkSabadoManut"};
    for (int i = 0; i < 7; ++i) {
        m_dias[i] = new QCheckBox(Dias[i], dias);
        m_dias[i]->setObjectName(nomes[i]);
        connect(m_dias[i], &QCheckBox::clicked, this, &TfrmConfiguracoes::alterado);
        ld->addWidget(m_dias[i]);
    }
    pm->addRow("Dias:", dias);
    f->addRow(m_painelManutencao);
    // The database's place is edited but not shown.
    for (const TCampo c : {TCampo::PathBd, TCampo::Ip, TCampo::PortaBd}) criaCampo(c, p)->hide();
    fim(p);
    return p;
}

// ---- Model and controls ----------------------------------------------------------

void TfrmConfiguracoes::mostra() {
    // Spin boxes and the time field emit their change signals when set from code. The flag makes
    // alterado() ignore them; otherwise it would read a half-filled window back into the model.
    m_mostrando = true;
    // An unchanged field is left alone because setText() moves the cursor to the end. As mostra()
    // runs after each keystroke, typing in the middle of a text would otherwise be disrupted.
    for (int i = 0; i < NumeroDeCampos; ++i)
        if (m_campos[i]->text() != m_paginas.textos[i]) m_campos[i]->setText(m_paginas.textos[i]);
    for (const TCaixa& c : Caixas) m_caixas.value(c.nome)->setChecked(m_paginas.*c.membro);
    for (const TSpin& s : Spins) m_spins.value(s.nome)->setValue(m_paginas.*s.membro);
    for (const TListaIndice& l : ListasIndice) m_combos.value(l.nome)->setCurrentIndex(m_paginas.*l.membro);
    for (const TListaTexto& l : ListasTexto)
        m_combos.value(l.nome)->setCurrentIndex(m_combos.value(l.nome)->findText(m_paginas.*l.membro));
    for (int i = 0; i < NumeroDeLinhasEventos; ++i) m_enviar[i]->setChecked(m_paginas.enviar[i]);
    for (int i = 0; i < 7; ++i) m_dias[i]->setChecked(m_paginas.diasManutencao[i]);
    m_horario->setTime(m_paginas.horarioManutencao);
    for (auto [combo, som] :
         {std::pair{m_somFalha, &m_paginas.somFalha}, std::pair{m_somEvento, &m_paginas.somEvento}}) {
        combo->clear();
        combo->addItem("(Padrão)");
        combo->addItems(som->arquivos);
        // Item 0 stands for the default sound, kept in the model as an empty name. With files
        // a.wav and b.wav, choosing b.wav selects index 2. A name no longer among the files
        // selects nothing, which le() turns into the default.
        combo->setCurrentIndex(som->escolhido.isEmpty() ? 0 : combo->findText(som->escolhido));
    }
    mostraLogo();
    habilita();
    m_mostrando = false;
}

void TfrmConfiguracoes::le() {
    for (int i = 0; i < NumeroDeCampos; ++i) m_paginas.textos[i] = m_campos[i]->text();
    for (const TCaixa& c : Caixas) m_paginas.*c.membro = m_caixas.value(c.nome)->isChecked();
    for (const TSpin& s : Spins) m_paginas.*s.membro = m_spins.value(s.nome)->value();
    for (const TListaIndice& l : ListasIndice) m_paginas.*l.membro = m_combos.value(l.nome)->currentIndex();
    for (const TListaTexto& l : ListasTexto) m_paginas.*l.membro = m_combos.value(l.nome)->currentText();
    for (int i = 0; i < NumeroDeLinhasEventos; ++i) m_paginas.enviar[i] = m_enviar[i]->isChecked();
    for (int i = 0; i < 7; ++i) m_paginas.diasManutencao[i] = m_dias[i]->isChecked();
    m_paginas.horarioManutencao = m_horario->time();
    // The reverse of mostra(): index 0, or no selection at -1, gives the empty name; a higher
    // index gives the file name shown.
    m_paginas.somFalha.escolhido = m_somFalha->currentIndex() > 0 ? m_somFalha->currentText() : QString();
    m_paginas.somEvento.escolhido = m_somEvento->currentIndex() > 0 ? m_somEvento->currentText() : QString();
}

void TfrmConfiguracoes::alterado() {
    if (m_mostrando) return;
    // The old value is taken before le() overwrites it, so MarcaSoftwareSSM() runs just when the
    // box was really switched and not on every other edit.
    const bool ssmAntes = m_paginas.softwareSSM;
    le();
    if (m_paginas.softwareSSM != ssmAntes) m_paginas.MarcaSoftwareSSM(m_paginas.softwareSSM);
    m_paginas.AplicaKeepAliveManual();
    // Shows the model again, because the rules above may have changed values other than the one
    // edited, and enabled states may follow from them.
    mostra();
    marcaAlterado(true);
}

void TfrmConfiguracoes::habilita() {
    // The model decides what is available and this method only passes it on to the controls. It
    // runs at the end of each mostra(), so the states follow the values just shown.
    const THabilitacaoMonitoramento h = m_paginas.HabilitacaoMonitoramento();
    m_combos.value("cbbPortaSerial")->setEnabled(h.portaSerial);
    m_caixas.value("chkSoftwareSSM")->setEnabled(h.portaSerial);
    for (const char* nome : {"cbbBaudrate", "cbbDatabits", "cbbStopbit", "cbbParidade"})
        m_combos.value(nome)->setEnabled(h.parametros);
    m_combos.value("cbbFormatoDataMCDI")->setEnabled(h.formatoMCDI);
    for (QWidget* r : m_rotulosMCDI)
        if (r) r->setEnabled(h.formatoMCDI);
    m_painelSomFalha->setEnabled(m_paginas.SomFalhaHabilitado());
    m_painelSomEvento->setEnabled(m_paginas.SomEventoHabilitado());
    m_painelManutencao->setEnabled(m_paginas.manutencao);
}

void TfrmConfiguracoes::mostraLogo() {
    QPixmap figura;
    figura.loadFromData(m_paginas.logo);
    // Data that cannot be read as an image clears the label. Otherwise the figure is fitted into
    // 240 by 90 with its proportions kept: one of 480 by 90 becomes 240 by 45.
    m_logo->setPixmap(figura.isNull() ? QPixmap()
                                      : figura.scaled(m_logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmConfiguracoes::alterarImagem() {
    const QString arquivo = QFileDialog::getOpenFileName(this, "Alterar imagem", {}, "Bitmaps (*.bmp)");
    if (arquivo.isEmpty()) return;
    // The dialog's filter does not stop a user from typing another name, so the suffix is looked
    // for here too, in either case.
    if (!arquivo.contains(".bmp", Qt::CaseInsensitive)) {
        m_mensagens.Erro("Imagem incompatível! A imagem deve conter formato .bmp!");
        return;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return;
    // Called before the new logo is set, so that edits in the other controls are kept when
    // mostra() redraws them.
    le();
    m_paginas.logo = f.readAll();
    mostra();
    marcaAlterado(true);
}

// ---- Saving ------------------------------------------------------------------------

void TfrmConfiguracoes::actSalvarExecute() {
    le();
    if (const std::optional<TFalhaValidacao> falha = m_paginas.Valida()) {
        // A failure without a field concerns the serial port, whose list is on the Monitoramento
        // page.
        const TPagina pagina = falha->campo ? DescricaoCampo(*falha->campo).pagina : TPagina::Monitoramento;
        // The page is brought to the front first, so that the balloon points at a visible control.
        // Returning here leaves the change flag set, and the user can correct the value and save
        // again.
        MostraPagina(pagina);
        QWidget* controle = falha->campo ? static_cast<QWidget*>(Campo(*falha->campo))
                                         : static_cast<QWidget*>(m_combos.value("cbbPortaSerial"));
        MostrarErroComBallonHint(controle, falha->mensagem);
        return;
    }
    TSalvarConfiguracoes(m_hub, m_mensagens).Salvar(m_paginas);
    mostra();
    // Disables the save button until the next edit.
    marcaAlterado(false);
}

}  // namespace console
