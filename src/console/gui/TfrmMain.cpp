/*
 * Builds the console's main window and links it to the hub. One index selects the ribbon tab, its
 * group of controls and the page below, and RibbonTabChange moves all three. Filter words and
 * search text go to the hub through LerVisaoDeDados; MostraDispositivos puts rows in the grid
 * while keeping selection and scroll. The selected row decides which command bar and actions can
 * be used, and a sent command switches those actions off until it is confirmed or fails. Menus,
 * ribbons and bars share the actions in m_acoes, so these are created first.
 */
#include "console/gui/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <optional>
#include <tuple>
#include <utility>

#include "console/InicioProgramador.h"
#include "console/LayoutColunas.h"
#include "console/PosicaoGrade.h"
#include "console/ProblemaPortaSerial.h"
#include "console/TitulosColunas.h"
#include "console/gui/AplicaDireitos.h"
#include "console/gui/TAjusteColunas.h"
#include "console/gui/TPaginaEventosExternos.h"
#include "console/gui/TPaginaInternet.h"
#include "console/gui/TPaginaPerfis.h"
#include "console/gui/TPaginaUsuarios.h"
#include "console/gui/TPintorCelula.h"
#include "console/gui/TRolagemRoda.h"
#include "console/gui/TfrmColunas.h"
#include "console/gui/TfrmConfiguracoes.h"
#include "console/gui/TfrmDispositivos.h"
#include "console/gui/TfrmInfo.h"
#include "console/gui/TfrmPesquisa.h"
#include "console/gui/TfrmRelatorio.h"

namespace console {

namespace {

const QString CategoriaDispositivos = "Controle de dispositivos";
const QString CategoriaListaDispositivos = "Dispositivos";

// Positions in BotoesDasBarras, and so in m_barras, which is filled in the same order. aplicaBarra
// picks a bar by this number, so a new bar needs its value and its list at the same place.
enum Barra { BarraT520, BarraZentra20, BarraNovoProtocolo };

// The device actions: name, caption, tag (the user's right) and the command
// they send (none: a programmer start).
struct TAcaoDispositivo {
    // Becomes the object name and the key in m_acoes, so it must equal the name used in
    // BotoesDasBarras.
    const char* nome;
    const char* rotulo;
    // Kept as the "Tag" property of the action. habilitaAcoesDispositivo compares it with the set
    // of permitted tags, and rodarProgramador uses it to choose the programmer.
    int tag;
    std::optional<TComando> comando;
};
// Built on the first call and shared afterwards. Two actions send the same Desconectar command but
// carry different tag constants, so that each bar's button can be granted on its own.
const QList<TAcaoDispositivo>& AcoesDispositivo() {
    static const QList<TAcaoDispositivo> acoes{
        {"actUpDownload", "Up/Download", tag::UpDownload, TComando::UpDownload},
        {"actCancelUpDownload", "Cancelar Up/Download", tag::CancelUpDownload, TComando::CancelarUpDownload},
        {"actPgm1", "Acionar PGM1", tag::Pgm1, TComando::Pgm1},
        {"actPgm2", "Acionar PGM2", tag::Pgm2, TComando::Pgm2},
        {"actProgramacaoT520", "Programador T520", tag::ProgramacaoT520, std::nullopt},
        {"actAtualizarT520", "Atualizar T520", tag::AtualizarT520, TComando::AtualizarT520},
        {"actReiniciar", "Reiniciar T520", tag::Reiniciar, TComando::Reiniciar},
        {"actDesconectar", "Desconectar T520", tag::Desconectar, TComando::Desconectar},
        {"actAtualizarZentra20", "Atualizar Zentra20", tag::AtualizarZentra20, TComando::AtualizarZentra20},
        {"actProgramacaoZentra20", "Programador Zentra20", tag::ProgramacaoZentra20, std::nullopt},
        {"actMonitoramentoZentra20", "Monitoramento", tag::MonitoramentoZentra20, std::nullopt},
        {"actAtualizarNovoProtocolo", "Atualizar Prog. Linha Tervia", tag::AtualizarNovoProtocolo,
         TComando::AtualizarNovoProtocolo},
        {"actMonitorarNovoProtocolo", "Monitorar Prog. Linha Tervia", tag::MonitorarNovoProtocolo, std::nullopt},
        {"actDesconectarNovoProtocolo", "Desconectar Prog. Linha Tervia", tag::DesconectarNovoProtocolo,
         TComando::Desconectar},
        {"actProgramacaoNovoProtocolo", "Programador Prog. Linha Tervia", tag::ProgramacaoNovoProtocolo, std::nullopt},
    };
    return acoes;
}

// The buttons of each bar: the action and the label beside it; the
// programmer and monitor buttons are the ones the VORSANO receivers hide.
struct TBotaoBarra {
    const char* acao;
    const char* rotulo;
    bool programacaoOuMonitorar = false;
};
// Each inner list is one bar, in the order of Barra. An action may stand in more than one, as
// actDesconectar does. Every name must exist in AcoesDispositivo, because criaBarrasComandos uses
// the action it looks up without testing for null.
const QList<QList<TBotaoBarra>>& BotoesDasBarras() {
    static const QList<QList<TBotaoBarra>> barras{
        {{"actUpDownload", "Up/Download"},
         {"actCancelUpDownload", "Cancelar Up/Download"},
         {"actPgm1", "PGM 1"},
         {"actPgm2", "PGM 2"},
         {"actProgramacaoT520", "Programação"},
         {"actAtualizarT520", "Atualizar"},
         {"actReiniciar", "Reiniciar"},
         {"actDesconectar", "Desconectar"}},
        {{"actProgramacaoZentra20", "Programação", true},
         {"actAtualizarZentra20", "Atualizar"},
         {"actDesconectar", "Desconectar"},
         {"actMonitoramentoZentra20", "Monitorar", true}},
        {{"actProgramacaoNovoProtocolo", "Programação", true},
         {"actAtualizarNovoProtocolo", "Atualizar"},
         {"actDesconectarNovoProtocolo", "Desconectar"},
         {"actMonitorarNovoProtocolo", "Monitorar", true}},
    };
    return barras;
}

// The device filter items: caption; the device word is its upper case.
const QStringList ItensDispositivo{"Todos",        "T520",       "T520Orvel",     "Zentra20Orvel", "Zentra20Ethernet",
                                   "T520Ethernet", "Zentra20",   "Zentra8Orvel",  "ZentraVorta",   "Zentra32Zolt",
                                   "Vorsano400",   "Vorsano200", "Zentra100Morv", "T-520+",        "Zentra20Morv",
                                   "ZentraGrelm32"};

// In the order of TIndicador.
const QStringList RotulosIndicadores{"Dispositivo pendente", "Internet", "Serviço de recepção",
                                     "Software de monitoramento", "Banco de dados"};

// Grey is the answer for Desabilitado and also for a value that the switch does not name.
QString CorDaFigura(TFigura figura) {
    switch (figura) {
        case TFigura::Ok: return "#2ea043";
        case TFigura::Falha: return "#d02a2a";
        case TFigura::Desabilitado: break;
    }
    return "#a0a0a0";
}

QLabel* Rotulo(const QString& texto, QWidget* pai) { return new QLabel(texto, pai); }

}  // namespace

// Uses the window's own launcher. Passing the member before it is constructed only binds a
// reference; the other constructor must not call it before its initializers have run.
TfrmMain::TfrmMain(TdmLocal& hub, IMensagens& mensagens, QWidget* parent)
    : TfrmMain(hub, mensagens, m_programadoresDaPasta, parent) {}

// The hub must outlive the window: the deletion callback and the timer's handler call it later,
// and the destructor calls it too.
TfrmMain::TfrmMain(TdmLocal& hub, IMensagens& mensagens, IProgramadores& programadores, QWidget* parent)
    : QMainWindow(parent),
      m_hub(hub),
      m_mensagens(mensagens),
      m_programadoresDaPasta(mensagens),
      m_programadores(programadores),
      m_edicao(hub.Cliente(), mensagens),
      m_exclusao(hub.Cliente(), mensagens, [&hub](const QString& id) { return hub.ApagarDispositivo(id); }),
      m_eventosExternos(mensagens) {
    setWindowTitle("Veltra Com");
    setMinimumSize(800, 537);
    new TRolagemRoda(this);
    // The actions must exist before the ribbons, the bars and the grid's context menu, all of
    // which fetch them from m_acoes by name.
    criaAcoesDispositivo();
    criaMenuAplicacao();

    auto* centro = new QWidget(this);
    auto* layout = new QVBoxLayout(centro);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Tabs, ribbon groups and pages are added in the same order below, since one index selects in
    // all three. A tab inserted in the middle needs its group and its page at the same place.
    m_ribbon = new QTabBar(centro);
    m_ribbon->addTab("Principal");
    m_ribbon->addTab("Controle de dispositivos");
    m_ribbon->addTab("Ferramentas");
    m_ribbon->addTab(QString::fromUtf8("Configurações"));
    m_gruposRibbon = new QStackedWidget(centro);
    m_gruposRibbon->addWidget(criaRibbonPrincipal());
    m_gruposRibbon->addWidget(criaRibbonDispositivos());
    m_gruposRibbon->addWidget(criaRibbonFerramentas());
    m_gruposRibbon->addWidget(criaRibbonConfiguracoes());
    m_gruposRibbon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_paginas = new QStackedWidget(centro);
    m_eventos.SetColunas(ColunasGradeEventos(), false);
    m_dispositivos.SetColunas(ColunasPrimeirasDispositivos(), true);
    dbgrdEventos = criaGrade(m_eventos, "ENVIADO");
    m_paginas->addWidget(dbgrdEventos);
    m_paginas->addWidget(criaPaginaDispositivos());
    m_paginas->addWidget(criaPaginasFerramentas());
    m_paginaEventosExternos = new TPaginaEventosExternos(m_eventosExternos, m_paginas);
    m_paginaEventosExternos->setObjectName("pgEventosExternos");
    m_paginas->addWidget(m_paginaEventosExternos);
    layout->addWidget(m_ribbon);
    layout->addWidget(m_gruposRibbon);
    layout->addWidget(m_paginas, 1);
    layout->addWidget(criaPainelExpurgo());
    layout->addWidget(criaPainelInferior());
    setCentralWidget(centro);
    // Adding the first tab already makes it current and emits this signal. Connected any earlier,
    // RibbonTabChange would run before the stacks of groups and pages had been created.
    connect(m_ribbon, &QTabBar::currentChanged, this, &TfrmMain::RibbonTabChange);

    connect(&hub.Cliente(), &TClienteReceptor::ComandoConfirmado, this, &TfrmMain::comandoConfirmado);
    connect(&hub.Cliente(), &TClienteReceptor::ComandoSemConfirmacao, this, &TfrmMain::comandoSemConfirmacao);
    tmrAlarmeDeFalha = new QTimer(this);
    connect(tmrAlarmeDeFalha, &QTimer::timeout, this, [this] {
        // The hub updates the failure states first and the indicators are painted from them
        // afterwards; the other order would show the state of the previous tick.
        m_hub.tmrAlarmeDeFalhaTimer();
        pintaIndicadores();
    });
    tmrAlarmeDeFalha->start(TAlarmeDeFalhas::IntervaloMs);

    // A saved number of zero or less gives way to NumEventosInicial. A saved 500 shows 500, while
    // 12000 is cut to 9999 by the box's range. The box is connected already, so a number different
    // from the one it holds also runs its handler, which passes it to the hub and the settings.
    rsNumEventosExibir->setValue(hub.GetConfigArqIni().NumEventoExibir > 0 ? hub.GetConfigArqIni().NumEventoExibir
                                                                           : NumEventosInicial);
    aplicaBarra({});
    pintaIndicadores();
    // From here on the hub can call back into the window, so the grids, labels and panels have to
    // be complete by this line.
    m_hub.SetJanelaPrincipal(this);
    // The stored events show at once, not after the next new one: the number
    // to show was set above, before the hub knew the window.
    m_hub.SetQtdeShowEventos(QtdeEventosExibir());
    m_hub.AtualizarNumeroEventos();
    actFiltroSituacaoTodosExecute();
}

// The hub forgets the window before the members are destroyed, so it cannot call into one that is
// half gone.
TfrmMain::~TfrmMain() { m_hub.SetJanelaPrincipal(nullptr); }

// ---- Building -----------------------------------------------------------------

void TfrmMain::criaAcoesDispositivo() {
    for (const TAcaoDispositivo& a : AcoesDispositivo()) {
        auto* acao = new QAction(a.rotulo, this);
        acao->setObjectName(a.nome);
        // The tag and the category let habilitaAcoesDispositivo pick these actions out of m_acoes.
        // The list actions created below have another category and no tag, so the state of the
        // command bars does not touch them.
        acao->setProperty("Tag", a.tag);
        acao->setProperty("Categoria", CategoriaDispositivos);
        // The lambda keeps the command, but reads the device only when triggered. One action thus
        // serves whichever row is selected at that moment.
        if (a.comando)
            connect(acao, &QAction::triggered, this,
                    [this, c = *a.comando] { enviarComando(c, dispositivoSelecionado()); });
        else
            connect(acao, &QAction::triggered, this, [this, t = a.tag] { rodarProgramador(t); });
        m_acoes.insert(a.nome, acao);
    }
    struct TAcaoLista {
        const char* nome;
        const char* rotulo;
        void (TfrmMain::*executa)();
    };
    for (const TAcaoLista& a :
         {TAcaoLista{"actEditarDispositivo", "Editar", &TfrmMain::actEditarDispositivoExecute},
          TAcaoLista{"actApagarDispositivo", "Apagar", &TfrmMain::actApagarDispositivoExecute},
          TAcaoLista{"actLiberarPendentes", "Liberar todos pendentes", &TfrmMain::actLiberarPendentesExecute},
          TAcaoLista{"actSelecionarColunas", "Selecionar Colunas", &TfrmMain::actSelecionarColunasExecute}}) {
        auto* acao = new QAction(a.rotulo, this);
        acao->setObjectName(a.nome);
        acao->setProperty("Categoria", CategoriaListaDispositivos);
        connect(acao, &QAction::triggered, this, a.executa);
        m_acoes.insert(a.nome, acao);
    }
}

// The application menu: the tools, the programmers, "Logoff" and "Sair".
void TfrmMain::criaMenuAplicacao() {
    struct TAcaoMenu {
        const char* nome;
        const char* rotulo;
        bool ferramenta;  // in the tools' menu
    };
    QMenu* menu = menuBar()->addMenu("Veltra Com");
    QMenu* ferramentas = menu->addMenu("Ferramentas");
    for (const TAcaoMenu& a :
         {TAcaoMenu{"actUsuarios", "Usuários", true}, TAcaoMenu{"actPerfil", "Perfil de usuários", true},
          TAcaoMenu{"actConfigGerais", "Configurações", false}, TAcaoMenu{"actRelatorio", "Relatorio", true},
          TAcaoMenu{"actLogoff", "Logoff", false}, TAcaoMenu{"actSairDoSoftware", "Sair", false}}) {
        auto* acao = new QAction(QString::fromUtf8(a.rotulo), this);
        acao->setObjectName(a.nome);
        // The actions that are not tools join the main menu further down, after the programmers,
        // which gives them their place at its end.
        if (a.ferramenta) ferramentas->addAction(acao);
        m_acoes.insert(a.nome, acao);
    }
    // One action serves this menu and the settings window's database page, so habilitaManutencao
    // enables or disables both places at once.
    auto* manutencao = new QAction(QString::fromUtf8("Manutenção no banco de dados"), this);
    manutencao->setObjectName("actManutencaoBanco");
    ferramentas->addAction(manutencao);
    m_acoes.insert(manutencao->objectName(), manutencao);
    connect(manutencao, &QAction::triggered, this, &TfrmMain::ManutencaoPedida);
    // The programmers on their own, for no device: not guarded by a right.
    for (const auto& [nome, rotulo, tipo] :
         {std::tuple{"actProgramadorZentra20", "Programador KRV", TTipoProgramador::tpProgZentra20Local},
          std::tuple{"actProgramadorT520", "Programador T-520", TTipoProgramador::tpProgT520Local},
          std::tuple{"actProgramadorZentraNovoProtocolo", "Programador Linha Tervia",
                     TTipoProgramador::tpProgZentra100MorvLocal}}) {
        auto* acao = menu->addAction(rotulo);
        acao->setObjectName(nome);
        // The port is asked of the hub at each click rather than when the menu is built, so a port
        // changed in the meantime is used. The empty braces stand for no device and no rights.
        connect(acao, &QAction::triggered, this,
                [this, t = tipo] { m_programadores.RodarProgramador(t, {}, m_hub.PortaProgramador(), {}); });
        m_acoes.insert(nome, acao);
    }
    // The settings window: each of its pages is guarded by its own right.
    menu->addAction(m_acoes.value("actConfigGerais"));
    menu->addAction(m_acoes.value("actLogoff"));
    menu->addAction(m_acoes.value("actSairDoSoftware"));
    // The lambdas capture this and read the page pointer at the click. The pages do not exist yet,
    // as criaPaginasFerramentas runs later, so a pointer captured here by value would be useless.
    connect(m_acoes.value("actUsuarios"), &QAction::triggered, this, [this] { mostraFerramenta(m_paginaUsuarios); });
    connect(m_acoes.value("actPerfil"), &QAction::triggered, this, [this] { mostraFerramenta(m_paginaPerfis); });
    connect(m_acoes.value("actConfigGerais"), &QAction::triggered, this, &TfrmMain::actConfigGeraisExecute);
    connect(m_acoes.value("actRelatorio"), &QAction::triggered, this, &TfrmMain::actRelatorioExecute);
    connect(m_acoes.value("actLogoff"), &QAction::triggered, this, &TfrmMain::LogoffPedido);
    connect(m_acoes.value("actSairDoSoftware"), &QAction::triggered, this, &TfrmMain::SairPedido);
}

// Returns null for a name that was never inserted.
QAction* TfrmMain::Acao(const QString& nome) const { return m_acoes.value(nome); }

QWidget* TfrmMain::criaRibbonPrincipal() {
    auto* ribbon = new QWidget(this);
    auto* linha = new QHBoxLayout(ribbon);
    auto* eventos = new QGroupBox("Eventos", ribbon);
    auto* l = new QHBoxLayout(eventos);
    l->addWidget(Rotulo(QString::fromUtf8("N° de eventos a exibir:"), eventos));
    // Digits only: a number of events has no hexadecimal digits.
    rsNumEventosExibir = new QSpinBox(eventos);
    rsNumEventosExibir->setRange(1, 9999);
    rsNumEventosExibir->setValue(NumEventosInicial);
    l->addWidget(rsNumEventosExibir);
    m_rotulos[TRotuloPrincipal::EventosRecebidos] = Rotulo(QString::fromUtf8("N° de eventos: 0"), eventos);
    // Reserves room for a number of seven digits, so the group does not grow and push its
    // neighbours as the count rises.
    m_rotulos[TRotuloPrincipal::EventosRecebidos]->setMinimumWidth(
        m_rotulos[TRotuloPrincipal::EventosRecebidos]->fontMetrics().horizontalAdvance(
            QString::fromUtf8("Nº de eventos recebidos: 0000000")));
    l->addWidget(m_rotulos[TRotuloPrincipal::EventosRecebidos]);
    linha->addWidget(eventos);
    auto* dispositivos = new QGroupBox("Dispositivos", ribbon);
    auto* botaoDispositivos = new QPushButton("Dispositivos", dispositivos);
    (new QHBoxLayout(dispositivos))->addWidget(botaoDispositivos);
    connect(botaoDispositivos, &QPushButton::clicked, this, &TfrmMain::actDispositivosExecute);
    linha->addWidget(dispositivos);
    linha->addStretch();
    // During a backup or restore the number is neither applied nor saved. Otherwise the whole
    // settings structure is read, one field changed and the structure written back, so the other
    // settings keep their values. Each typed digit counts as a change: entering 250 in an empty
    // box runs this for 2, 25 and 250.
    connect(rsNumEventosExibir, &QSpinBox::valueChanged, this, [this](int valor) {
        if (m_hub.RealizandoBakupRestauracao()) return;
        m_hub.SetQtdeShowEventos(valor);
        dados::TConfigArquivoIni ini = m_hub.GetConfigArqIni();
        ini.NumEventoExibir = valor;
        m_hub.SetConfigArqIni(ini);
    });
    return ribbon;
}

// Places the items row by row: with 4 columns, item 5 goes to row 1, column 1. The column count
// must be above zero, because it divides the position.
QWidget* TfrmMain::criaGrupoFiltro(TGrupoFiltro grupo, const QString& titulo, const QStringList& itens, int colunas) {
    auto* caixa = new QGroupBox(titulo, this);
    auto* grade = new QGridLayout(caixa);
    grade->setVerticalSpacing(0);
    auto* botoes = new QButtonGroup(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto* item = new QRadioButton(itens[i], caixa);
        // The first item is checked before its signal is connected, so building the group starts
        // no read of the devices.
        item->setChecked(i == 0);
        botoes->addButton(item);
        grade->addWidget(item, i / colunas, i % colunas);
        // Choosing an item toggles two buttons, the one released and the one chosen. Only the
        // chosen one acts, so the list is read once for each choice.
        connect(item, &QRadioButton::toggled, this, [this, grupo, item](bool marcado) {
            if (!marcado) return;
            // The caption is also the filter word: "On-Line" is sent as "ON-LINE". Changing a
            // caption therefore changes what the hub is asked for.
            lstFiltroDispositivos[int(grupo)] = item->text().toUpper();
            actFiltroSituacaoTodosExecute();
        });
    }
    return caixa;
}

QWidget* TfrmMain::criaRibbonDispositivos() {
    auto* ribbon = new QWidget(this);
    auto* linha = new QHBoxLayout(ribbon);
    linha->addWidget(criaGrupoFiltro(TGrupoFiltro::Situacao, QString::fromUtf8("Situação"),
                                     {"Todos", "Pendente", "Liberado", "Bloqueado"}, 2));
    linha->addWidget(criaGrupoFiltro(TGrupoFiltro::Status, "Status", {"Todos", "On-Line", "Off-Line"}));
    linha->addWidget(criaGrupoFiltro(TGrupoFiltro::Dispositivo, "Dispositivo", ItensDispositivo, 4));

    auto* acoes = new QGroupBox(QString::fromUtf8("Ações"), ribbon);
    auto* la = new QVBoxLayout(acoes);
    for (const char* nome :
         {"actEditarDispositivo", "actApagarDispositivo", "actSelecionarColunas", "actLiberarPendentes"}) {
        auto* b = new QToolButton(acoes);
        // The tool button takes its caption, its enabled state and its click from the action, so a
        // right applied to the action reaches the button as well.
        b->setDefaultAction(m_acoes.value(nome));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        la->addWidget(b);
    }
    linha->addWidget(acoes);

    auto* pesquisa = new QGroupBox("Pesquisa", ribbon);
    auto* lp = new QGridLayout(pesquisa);
    m_pesquisa = new QLineEdit(pesquisa);
    m_pesquisa->setMaxLength(50);
    auto* pesquisar = new QPushButton("Pesquisar", pesquisa);
    auto* limpar = new QPushButton("Limpar", pesquisa);
    lp->addWidget(m_pesquisa, 0, 0, 1, 2);
    lp->addWidget(pesquisar, 1, 0);
    lp->addWidget(limpar, 1, 1);
    for (const TRotuloPrincipal r :
         {TRotuloPrincipal::TotalClientes, TRotuloPrincipal::OnLine, TRotuloPrincipal::OffLine}) {
        m_rotulos[r] = Rotulo({}, pesquisa);
        // Rows 0 and 1 hold the search field and its two buttons, so each label goes to the row of
        // its enumeration value plus 2.
        lp->addWidget(m_rotulos[r], 2 + int(r), 0, 1, 2);
    }
    linha->addWidget(pesquisa);
    linha->addStretch();
    connect(pesquisar, &QPushButton::clicked, this, &TfrmMain::actPesquisarExecute);
    connect(m_pesquisa, &QLineEdit::returnPressed, this, &TfrmMain::actPesquisarExecute);
    connect(limpar, &QPushButton::clicked, this, [this] {
        m_pesquisa->clear();
        // The field and campoFiltro are separate copies, and the read uses only campoFiltro, so
        // both have to be emptied.
        SetCampoPesquisa({});
        lstFiltroDispositivos[int(TGrupoFiltro::Situacao)] = FiltroTodos;
        actFiltroSituacaoTodosExecute();
    });
    return ribbon;
}

QWidget* TfrmMain::criaRibbonConfiguracoes() {
    auto* ribbon = new QWidget(this);
    auto* linha = new QHBoxLayout(ribbon);
    auto* opcoes = new QGroupBox(QString::fromUtf8("Opções"), ribbon);
    auto* l = new QHBoxLayout(opcoes);
    auto* externos = new QToolButton(opcoes);
    externos->setObjectName("btnEventosExternos");
    externos->setText("Eventos Externos");
    l->addWidget(externos);
    linha->addWidget(opcoes);
    linha->addStretch();
    return ribbon;
}

QWidget* TfrmMain::criaRibbonFerramentas() {
    auto* ribbon = new QWidget(this);
    auto* linha = new QHBoxLayout(ribbon);
    auto* usuarios = new QGroupBox(QString::fromUtf8("Controle de Usuários"), ribbon);
    auto* l = new QHBoxLayout(usuarios);
    for (const char* nome : {"actPerfil", "actUsuarios"}) {
        auto* b = new QToolButton(usuarios);
        b->setDefaultAction(m_acoes.value(nome));
        l->addWidget(b);
    }
    linha->addWidget(usuarios);
    linha->addStretch();
    return ribbon;
}

// The tools' pages, whose own tabs are hidden; each is guarded by its right.
QWidget* TfrmMain::criaPaginasFerramentas() {
    m_ferramentas = new QStackedWidget(this);
    dados::TAcessoBD& acesso = dados::TAcessoBD::getInstance();
    // The page receives a function rather than the answer, so a question asked after a change of
    // user gets the state of the user logged in then.
    m_paginaUsuarios = new TPaginaUsuarios(
        acesso, m_mensagens, [this] { return m_hub.IsUserMaster(); }, m_ferramentas);
    m_paginaPerfis = new TPaginaPerfis(acesso, m_mensagens, m_ferramentas);
    m_paginaUsuarios->setObjectName("pgUsuarios");
    m_paginaPerfis->setObjectName("pgPerfil");
    m_ferramentas->addWidget(m_paginaUsuarios);
    m_ferramentas->addWidget(m_paginaPerfis);
    return m_ferramentas;
}

// Chooses the tool's page first and then brings the tools' tab to the front, so the menu reaches
// it from any tab without showing the previous tool.
void TfrmMain::mostraFerramenta(QWidget* pagina) {
    m_ferramentas->setCurrentWidget(pagina);
    RibbonTabChange(PaginaFerramentas);
}

// The inner stack keeps a current page even when another tab is in front; hence the outer index is
// tested first, and null means that no tool is being shown.
QWidget* TfrmMain::PaginaFerramentasMostrada() const {
    return m_paginas->currentIndex() == PaginaFerramentas ? m_ferramentas->currentWidget() : nullptr;
}

QTableView* TfrmMain::criaGrade(TModeloDados& modelo, const QString& campoFlag) {
    auto* grade = new QTableView(this);
    // The view does not own its model, so the model must live as long as the grid. Both models
    // used here are members of the window.
    grade->setModel(&modelo);
    new TAjusteColunas(*grade);
    // The backup state is passed as a function, so the painter can ask for it whenever it paints
    // instead of keeping the state found at building time.
    grade->setItemDelegate(new TPintorCelula(
        campoFlag, [this] { return m_hub.RealizandoBakupRestauracao(); }, grade));
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    QFont negrito = grade->horizontalHeader()->font();
    negrito.setBold(true);
    grade->horizontalHeader()->setFont(negrito);
    return grade;
}

QWidget* TfrmMain::criaBarrasComandos() {
    auto* area = new QWidget(this);
    auto* pilha = new QHBoxLayout(area);
    pilha->setContentsMargins(1, 1, 1, 1);
    for (const auto& botoes : BotoesDasBarras()) {
        auto* barra = new QWidget(area);
        auto* linha = new QHBoxLayout(barra);
        linha->setContentsMargins(0, 0, 0, 0);
        for (const TBotaoBarra& b : botoes) {
            // The bar's own short caption, the action's state.
            QAction* acao = m_acoes.value(b.acao);
            auto* botao = new QPushButton(QString::fromUtf8(b.rotulo), barra);
            botao->setToolTip(acao->text());
            connect(botao, &QPushButton::clicked, acao, &QAction::trigger);
            // The button has its own caption, so it cannot simply adopt the action. The signal
            // carries later changes of the enabled state and the next line copies the present one;
            // without that line the button would start enabled beside a disabled action.
            connect(acao, &QAction::enabledChanged, botao, &QPushButton::setEnabled);
            botao->setEnabled(acao->isEnabled());
            linha->addWidget(botao);
            // Remembered apart from its bar, because aplicaBarra can hide these buttons while the
            // rest of the bar stays visible.
            if (b.programacaoOuMonitorar) m_programacaoEMonitorar << botao;
        }
        linha->addStretch();
        pilha->addWidget(barra);
        m_barras << barra;
    }
    return area;
}

QWidget* TfrmMain::criaPaginaDispositivos() {
    auto* pagina = new QWidget(this);
    auto* layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(criaBarrasComandos());
    // The local filter: narrows the rows read, without reading them again.
    auto* filtro = new QHBoxLayout;
    filtro->setContentsMargins(4, 0, 4, 0);
    auto* edtFiltro = new QLineEdit(pagina);
    edtFiltro->setObjectName("edtFiltroLocal");
    edtFiltro->setPlaceholderText("Texto de qualquer coluna");
    edtFiltro->setClearButtonEnabled(true);
    edtFiltro->setMaximumWidth(320);
    filtro->addWidget(Rotulo("Filtrar:", pagina));
    filtro->addWidget(edtFiltro);
    filtro->addStretch();
    layout->addLayout(filtro);
    dbgControleDispositivos = criaGrade(m_dispositivos, "STATUS");
    connect(edtFiltro, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // Filtering changes the row numbers, so it runs inside mantemPosicao, which finds the
        // selected device again by its identifier.
        mantemPosicao([&] { m_dispositivos.SetFiltroLocal(texto); });
        // The filter may have removed the selected device, and the bar must then stop offering
        // commands for it.
        AtualizaBarraComandos();
    });
    // A title click sorts; until then the rows keep the order they were read in.
    dbgControleDispositivos->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the column of the indicator, so the indicator has to be
    // cleared before this call.
    dbgControleDispositivos->setSortingEnabled(true);
    dbgControleDispositivos->setContextMenuPolicy(Qt::ActionsContextMenu);
    dbgControleDispositivos->addAction(m_acoes.value("actSelecionarColunas"));
    layout->addWidget(dbgControleDispositivos, 1);
    connect(dbgControleDispositivos, &QTableView::clicked, this,
            [this](const QModelIndex& i) { SelecionaDispositivo(i.row()); });
    connect(dbgControleDispositivos, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        SelecionaDispositivo(i.row());
        actEditarDispositivoExecute();
    });
    QHeaderView* titulos = dbgControleDispositivos->horizontalHeader();
    titulos->setSectionsMovable(true);
    // Both signals also come when the program itself arranges the columns. The slot tells the
    // cases apart by m_aplicandoLayout and saves only when that is false.
    connect(titulos, &QHeaderView::sectionMoved, this, &TfrmMain::salvarLarguraEPosicaoDasColunas);
    connect(titulos, &QHeaderView::sectionResized, this, &TfrmMain::salvarLarguraEPosicaoDasColunas);
    return pagina;
}

QWidget* TfrmMain::criaPainelInferior() {
    auto* painel = new QWidget(this);
    auto* linha = new QHBoxLayout(painel);
    linha->addStretch();
    for (const QString& rotulo : RotulosIndicadores) {
        auto* indicador = new QLabel(painel);
        // The plain label is kept as a property because pintaIndicadores replaces the text with
        // markup at each painting. A label's position in m_indicadores is its TIndicador value.
        indicador->setProperty("Rotulo", rotulo);
        linha->addWidget(indicador);
        linha->addSpacing(24);
        m_indicadores << indicador;
    }
    linha->addStretch();
    return painel;
}

QWidget* TfrmMain::criaPainelExpurgo() {
    m_painelExpurgo = new QWidget(this);
    auto* linha = new QHBoxLayout(m_painelExpurgo);
    linha->addWidget(Rotulo("Transferindo eventos enviados para o arquivo morto:", m_painelExpurgo));
    m_barraExpurgo = new QProgressBar(m_painelExpurgo);
    m_barraExpurgo->setTextVisible(false);  // it is not advanced while the events go
    linha->addWidget(m_barraExpurgo, 1);
    m_painelExpurgo->hide();
    return m_painelExpurgo;
}

// The panel is shown before habilitaManutencao is called, since that method looks at whether the
// panel is hidden. A maximum of 0 makes the bar show a busy animation instead of a share.
void TfrmMain::ConfigureBackupProgressBar(int maximo) {
    m_barraExpurgo->setRange(0, maximo);
    m_barraExpurgo->setValue(0);
    m_painelExpurgo->show();
    habilitaManutencao();
}

void TfrmMain::HideProgressBar() {
    m_painelExpurgo->hide();
    habilitaManutencao();
}

// The maintenance on demand needs its right, and waits for the purge's end.
void TfrmMain::habilitaManutencao() {
    QAction* manutencao = m_acoes.value("actManutencaoBanco");
    // isHidden reports only whether the panel itself was hidden. isVisible would also be false
    // while the main window is off the screen, and the action would then be enabled during a
    // purge. A name missing from the rights counts as not granted.
    manutencao->setEnabled(m_hub.ControlesHabilitados().value(manutencao->objectName()) && m_painelExpurgo->isHidden());
}

bool TfrmMain::PainelExpurgoVisivel() const { return m_painelExpurgo->isVisible(); }

// ---- What the hub shows ------------------------------------------------------

int TfrmMain::QtdeEventosExibir() const { return rsNumEventosExibir->value(); }

void TfrmMain::MostraEventos(const dados::TClientDataSet& eventos) { m_eventos.SetDados(eventos); }

void TfrmMain::MostraDispositivos(const dados::TClientDataSet& dispositivos, const TLeituraVisaoDeDados&) {
    mantemPosicao([&] { m_dispositivos.SetDados(dispositivos); });
    // While a command waits for its answer, enviarComando has switched the actions off. Working
    // out the bar after a reload in that time would switch them on again too early.
    if (!m_hub.Cliente().AguardandoConfirmacao()) AtualizaBarraComandos();
}

// The grid keeps the device it had selected and its view: the selected row
// keeps its place among the visible rows, or, when it was not among them, the
// view stays where the operator scrolled it.
void TfrmMain::mantemPosicao(const std::function<void()>& mudaLinhas) {
    QTableView& grade = *dbgControleDispositivos;
    // The device's identifier is noted because its row number may mean another device once the
    // rows have changed.
    const QString atual = campoSelecionado("ID_PRODUTO");
    const int selecionadaAntes = grade.currentIndex().isValid() ? grade.currentIndex().row() : -1;
    // rowAt gives -1 when no row lies at that height, as in an empty grid; the first visible row
    // is then taken as 0.
    const int primeira = std::max(0, grade.rowAt(0));
    const int ultima = grade.rowAt(grade.viewport()->height() - 1);
    // When the rows end above the bottom of the view, ultima is -1 and all rows from primeira to
    // the end count as visible. With primeira 5 and ultima 24 the result is 20; with 8 rows that
    // all fit it is 8.
    const int visiveis = (ultima < 0 ? m_dispositivos.rowCount() : ultima + 1) - primeira;
    const int vertical = grade.verticalScrollBar()->value();
    const int horizontal = grade.horizontalScrollBar()->value();
    m_aplicandoLayout = true;  // the grid's own resizing is no operator's change
    mudaLinhas();
    // Arranges the columns for the new rows and also clears m_aplicandoLayout, so the operator's
    // own column changes are saved again from here on.
    aplicaLayout();
    // Below zero when the device is no longer among the rows; no row is chosen for it then.
    const int linha = m_dispositivos.Linha("ID_PRODUTO", atual);
    grade.setAutoScroll(false);  // choosing the row must not move the view
    if (linha >= 0)
        grade.selectionModel()->setCurrentIndex(m_dispositivos.index(linha, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grade.setAutoScroll(true);
    grade.horizontalScrollBar()->setValue(horizontal);
    // The number of rows to scroll. If the first visible row was 10 and the selected device moved
    // from row 12 to row 15, keeping its place makes 13 the first row, so the view moves by 3.
    const int linhas = PrimeiraVisivelAposRecarga(primeira, visiveis, selecionadaAntes, linha) - primeira;
    // The scroll bar counts rows in one mode and pixels in the other. With rows 24 pixels high,
    // moving by 3 rows adds 3 or 72 to its value. The pixel case takes the first row's height for
    // all rows.
    const int passo = grade.verticalScrollMode() == QAbstractItemView::ScrollPerItem ? 1 : grade.rowHeight(0);
    grade.verticalScrollBar()->setValue(vertical + linhas * passo);
}

void TfrmMain::MostraRotulo(TRotuloPrincipal rotulo, const QString& texto) {
    // A label that has not been created is passed over without an error.
    if (QLabel* l = m_rotulos.value(rotulo)) l->setText(texto);
}

void TfrmMain::pintaIndicadores() {
    for (int i = 0; i < m_indicadores.size(); ++i) {
        const TEstadoIndicador& e = m_hub.AlarmeDeFalhas().Estado(TIndicador(i));
        // The indicator's text is shown as markup, so the label and the port message are escaped
        // before any tag is put around them.
        QString rotulo = m_indicadores[i]->property("Rotulo").toString().toHtmlEscaped();
        // Called for this indicator at every painting, also when the link works, because that call
        // is what clears the remembered port problem.
        if (TIndicador(i) == TIndicador::SoftMonit) rotulo += problemaPorta(e.figura == TFigura::Falha).toHtmlEscaped();
        if (e.riscado) rotulo = "<s>" + rotulo + "</s>";
        // All three values go into one call of arg, so a percent sign with a digit inside the
        // label is not taken for another place to fill.
        m_indicadores[i]->setText(QString("<span style='color:%1; font-size:14pt'>&#9679;</span> "
                                          "<span style='color:%2'>%3</span>")
                                      .arg(CorDaFigura(e.figura), e.vermelho ? "red" : "black", rotulo));
    }
}

// While the monitoring link fails, its indicator names the transmitter's port
// when this user cannot open it (looked at once, when the failure begins).
QString TfrmMain::problemaPorta(bool falha) {
    if (!falha)
        m_problemaPorta.reset();
    else if (!m_problemaPorta)
        m_problemaPorta = ProblemaPortaSerial(m_hub.GetMonit(), m_hub.GetConfigArqIni().PortasSeriais);
    // The remembered value has three states: none while the link works, empty when the port was
    // examined without finding a problem, and a message otherwise. Only a message adds the colon
    // and text.
    return m_problemaPorta && !m_problemaPorta->isEmpty() ? ": " + *m_problemaPorta : QString();
}

// ---- Pages, filters and layouts -------------------------------------------------

void TfrmMain::RibbonTabChange(int indice) {
    // Setting a new index emits currentChanged, which runs this method once more inside the call.
    // That inner run sets the same index, which emits nothing, so the calls end there.
    m_ribbon->setCurrentIndex(indice);  // when called by the program
    m_gruposRibbon->setCurrentIndex(indice);
    m_paginas->setCurrentIndex(indice);
    if (indice == PaginaDispositivos) AtualizaBarraComandos();
    // The external events are read while their page can be seen and used.
    if (indice == PaginaConfiguracoes && m_paginaEventosExternos->isEnabledTo(this))
        m_paginaEventosExternos->Recarrega();
}

// Only stores the text. It takes effect at the next read, so callers go on to
// actFiltroSituacaoTodosExecute.
void TfrmMain::SetCampoPesquisa(const QString& texto) { campoFiltro = texto; }

void TfrmMain::actFiltroSituacaoTodosExecute() {
    // Set before the read, because the rows that arrive are laid out by aplicaLayout with the
    // layout of this group.
    m_viewedGroup = GrupoDoDispositivo(lstFiltroDispositivos[int(TGrupoFiltro::Dispositivo)]);
    m_hub.LerVisaoDeDados(lstFiltroDispositivos, campoFiltro);
}

// The layout of the group shown; without one, every field in the view's order.
void TfrmMain::aplicaLayout() {
    m_aplicandoLayout = true;
    QHeaderView* titulos = dbgControleDispositivos->horizontalHeader();
    const auto layout = CarregaLayout(m_viewedGroup);
    const QStringList campos = m_dispositivos.Campos();
    // With a saved layout every column is hidden first, so a field that the layout does not name
    // stays hidden. Without one, every column is shown.
    for (int i = 0; i < campos.size(); ++i) titulos->setSectionHidden(i, layout.has_value());
    if (layout) {
        int posicao = 0;
        for (const TColunaLayout& c : *layout) {
            const int logico = int(campos.indexOf(c.campo));
            // A saved field that this view does not have is skipped without using up a position.
            // If the second of three saved fields is missing, the first goes to position 0 and the
            // third to 1.
            if (logico < 0) continue;
            // moveSection works with positions on the screen, so the column's logical index has to
            // be translated first. Earlier moves may have shifted it, hence the translation at
            // each step.
            titulos->moveSection(titulos->visualIndex(logico), posicao++);
            // A hidden section reports size 0, and that is what gets saved for it. Zero is
            // therefore not applied as a width, so a column shown again later does not come back
            // with no width.
            if (c.largura > 0) titulos->resizeSection(logico, c.largura);
            titulos->setSectionHidden(logico, !c.visivel);
        }
    }
    m_aplicandoLayout = false;
}

void TfrmMain::salvarLarguraEPosicaoDasColunas() {
    if (m_aplicandoLayout) return;
    const QHeaderView* titulos = dbgControleDispositivos->horizontalHeader();
    QList<TColunaLayout> colunas;
    // Walks the columns as they stand on the screen. The order of the list is the only record of
    // their positions, and aplicaLayout relies on it.
    for (int visual = 0; visual < titulos->count(); ++visual) {
        const int logico = titulos->logicalIndex(visual);
        colunas.append({m_dispositivos.headerData(logico, Qt::Horizontal, TModeloDados::PapelCampo).toString(),
                        titulos->sectionSize(logico), !titulos->isSectionHidden(logico)});
    }
    SalvaLayout(GrupoDoDispositivo(lstFiltroDispositivos[int(TGrupoFiltro::Dispositivo)]), colunas);
}

// ---- The selected device and its commands ----------------------------------------

QString TfrmMain::campoSelecionado(const QString& campo) const {
    const QModelIndex atual = dbgControleDispositivos->currentIndex();
    return atual.isValid() ? m_dispositivos.Texto(atual.row(), campo) : QString();
}

// Without a current row all three fields are empty rather than an error, so callers that need a
// device test the current index themselves.
TDispositivoComandado TfrmMain::dispositivoSelecionado() const {
    return {campoSelecionado("ID_PRODUTO").toLatin1(), campoSelecionado("TIPO"), campoSelecionado("VERSAO")};
}

void TfrmMain::SelecionaDispositivo(int linha) {
    // selectRow also makes a cell of that row current, and campoSelecionado reads the current
    // index, not the selection.
    dbgControleDispositivos->selectRow(linha);
    AtualizaBarraComandos();
}

void TfrmMain::AtualizaBarraComandos() {
    const TDispositivoComandado d = dispositivoSelecionado();
    aplicaBarra(EstadoBarraComandos(d.tipo, d.versao, campoSelecionado("STATUS"), m_hub.GetStringAcesso()));
}

void TfrmMain::aplicaBarra(const TEstadoBarra& estado) {
    // For a bar value not listed here the result is -1, which matches no position and hides every
    // bar.
    const int mostrada = estado.barra == TBarra::T520            ? BarraT520
                         : estado.barra == TBarra::Zentra20      ? BarraZentra20
                         : estado.barra == TBarra::NovoProtocolo ? BarraNovoProtocolo
                                                                 : -1;
    for (int i = 0; i < m_barras.size(); ++i) {
        m_barras[i]->setVisible(i == mostrada);
        // A button can be clicked only if both its action and its bar are enabled, so disabling
        // the bar blocks it whatever its action's state is.
        m_barras[i]->setEnabled(estado.habilitada);
    }
    for (QWidget* botao : m_programacaoEMonitorar) botao->setVisible(estado.programacaoEMonitorar);
    habilitaAcoesDispositivo(estado.tagsHabilitadas);
}

// A device action whose tag is not in the set is disabled, so an empty set switches all of them
// off. Actions of other categories keep their state.
void TfrmMain::habilitaAcoesDispositivo(const QSet<int>& tags) {
    for (QAction* acao : std::as_const(m_acoes))
        if (acao->property("Categoria") == CategoriaDispositivos)
            acao->setEnabled(tags.contains(acao->property("Tag").toInt()));
}

void TfrmMain::enviarComando(TComando comando, const TDispositivoComandado& dispositivo) {
    // When the client does not take the command, nothing has changed yet: the actions stay as they
    // were and no wait cursor is set.
    if (!m_hub.Cliente().EnviarComando(comando, dispositivo)) return;
    // Prevents a second command from the bars until comandoConfirmado or comandoSemConfirmacao
    // brings the actions back.
    habilitaAcoesDispositivo({});
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TfrmMain::rodarProgramador(int tagAcao) {
    const TDispositivoComandado d = dispositivoSelecionado();
    // The programmer depends on the button and on the device's type and version, so it is chosen
    // at the click. A combination that has none starts nothing.
    const std::optional<TTipoProgramador> tipo = ProgramadorDoBotao(tagAcao, d.tipo, d.versao);
    if (!tipo) return;
    m_programadores.RodarProgramador(
        *tipo, {campoSelecionado("ID_PRODUTO"), campoSelecionado("NOME"), d.versao, d.tipo}, m_hub.PortaProgramador(),
        {m_hub.GetStringPermissaoProgramador(), m_hub.GetStringPermissaoMonitorar()});
}

void TfrmMain::comandoConfirmado() {
    // Works out the actions again from the row as it is now, undoing what enviarComando switched
    // off. The loop after it removes every cursor on the override stack, not just one.
    AtualizaBarraComandos();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// The operator saw the failure: every device action the user may use comes back.
void TfrmMain::comandoSemConfirmacao() {
    // Goes by the user's rights alone, without the type or state of the selected device that
    // AtualizaBarraComandos takes into account.
    QSet<int> permitidas;
    for (int t : TagsAcoesDispositivo())
        if (TemDireito(m_hub.GetStringAcesso(), t)) permitidas.insert(t);
    habilitaAcoesDispositivo(permitidas);
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// ---- Device list actions -----------------------------------------------------------

void TfrmMain::actEditarDispositivoExecute() {
    const QModelIndex atual = dbgControleDispositivos->currentIndex();
    if (!atual.isValid()) return;
    // Taken before the dialog opens. The rows can be reloaded and the selection can move while it
    // is open, and the notice sent afterwards must still name the device that was edited.
    const TDispositivoComandado d = dispositivoSelecionado();
    TfrmInfo info(m_edicao, d, TEdicaoDispositivo::Le(m_dispositivos.Dados(), atual.row()), this);
    info.exec();
    // However the dialog closed: the receiver reads the device's settings again.
    enviarComando(TComando::AvisoAlteracao, d);
}

void TfrmMain::actApagarDispositivoExecute() {
    if (!dbgControleDispositivos->currentIndex().isValid()) return;
    // The state and the rights are passed along, leaving the decision to m_exclusao, which got the
    // hub's ApagarDispositivo as a callback in the constructor.
    m_exclusao.Apagar(dispositivoSelecionado(), campoSelecionado("STATUS"), m_hub.GetStringAcesso());
}

void TfrmMain::actLiberarPendentesExecute() { m_hub.LiberarTodosDispositivosPendentes(); }

void TfrmMain::actSelecionarColunasExecute() {
    TfrmColunas colunas(
        *dbgControleDispositivos->horizontalHeader(), [this] { salvarLarguraEPosicaoDasColunas(); }, this);
    colunas.exec();
}

TfrmConfiguracoes* TfrmMain::actConfigGeraisExecute() {
    if (!m_frmConfiguracoes) criaConfiguracoes();
    // Applied at each opening, because the window is kept after it is closed and could otherwise
    // show the rights of an earlier moment.
    m_frmConfiguracoes->AplicaDireitos();
    m_frmConfiguracoes->show();
    m_frmConfiguracoes->raise();
    return m_frmConfiguracoes;
}

// The settings window with the internet page (right 7) and the database
// page's maintenance button.
void TfrmMain::criaConfiguracoes() {
    m_frmConfiguracoes = new TfrmConfiguracoes(m_hub, m_mensagens, this);
    m_frmConfiguracoes->AdicionaAcaoBancoDeDados(m_acoes.value("actManutencaoBanco"));
    // Decided once for each window: without the right, neither the page nor its two helper objects
    // are created. The question comes up again only after FechaJanelas has deleted the window.
    if (!m_hub.ControlesHabilitados().value("pgInternet")) return;
    m_urls = std::make_unique<TCadastroUrls>(m_mensagens);
    m_ipPublico = std::make_unique<TIpPublico>(m_hub.GetConfigArqIni().HostIpPublico,
                                               [this] { return m_hub.HasFalhaInternet(); });
    // The page works on these two objects by reference, so they must exist before it and be
    // released after it.
    auto* internet = new TPaginaInternet(*m_urls, *m_ipPublico, m_frmConfiguracoes);
    internet->setObjectName("pgInternet");
    m_frmConfiguracoes->AdicionaPagina("Internet", internet);
}

TfrmRelatorio* TfrmMain::actRelatorioExecute() {
    if (!m_frmRelatorio) m_frmRelatorio = new TfrmRelatorio(m_hub, m_mensagens, this);
    m_frmRelatorio->show();
    m_frmRelatorio->raise();
    return m_frmRelatorio;
}

TfrmDispositivos* TfrmMain::actDispositivosExecute() {
    if (!m_frmDispositivos) m_frmDispositivos = new TfrmDispositivos(this);
    // The rows are read again at each call, while the window itself is created only once.
    m_frmDispositivos->Mostra(m_hub.LerTodosDispositivos());
    m_frmDispositivos->show();
    return m_frmDispositivos;
}

// The search leaves the filter words as they are.
void TfrmMain::actPesquisarExecute() {
    TfrmPesquisa pesquisa(m_pesquisa->text(), this);
    // Leaving the dialog in any other way keeps the previous search text and reads nothing.
    if (pesquisa.exec() != QDialog::Accepted) return;
    SetCampoPesquisa(pesquisa.Texto());
    m_pesquisa->setText(campoFiltro);
    actFiltroSituacaoTodosExecute();
}

// ---- Rights -------------------------------------------------------------------------

// The rights of the user logged in now, from the hub's login state.
void TfrmMain::AplicaDireitos() {
    // The qualified name is required: inside the class, the plain name would find this method and
    // not the function of the namespace.
    console::AplicaDireitos(*this, m_hub.ControlesHabilitados());
    // Follows the general pass, which goes by rights alone, so that a running purge still keeps
    // the maintenance action disabled.
    habilitaManutencao();
    if (m_frmConfiguracoes) m_frmConfiguracoes->AplicaDireitos();
    AtualizaBarraComandos();
}

// At logoff: what the user who leaves had open goes with him.
void TfrmMain::FechaJanelas() {
    // The pointer is set to null as the window goes, so the next opening builds a new one for the
    // new user. Deleting a null pointer does nothing, so the call is also valid with no window
    // open.
    delete std::exchange(m_frmConfiguracoes, nullptr);
    // Released only after the settings window, because its internet page refers to both objects.
    m_urls.reset();
    m_ipPublico.reset();
    delete std::exchange(m_frmRelatorio, nullptr);
    delete std::exchange(m_frmDispositivos, nullptr);
}

void TfrmMain::showEvent(QShowEvent* evento) {
    // Runs at every showing, so a window shown again after another login takes on the rights of
    // the new user.
    AplicaDireitos();
    QMainWindow::showEvent(evento);
}

}  // namespace console
