/*
 * Builds the report's filter page, turns its state into a TFiltroRelatorio and runs the read that
 * ends in the preview. The entries and marks of the pick lists live in the TListaFiltro objects:
 * mostraLista redraws a list widget from them, and a tick made by the user is written back by row.
 * Each criterion's switch goes through chaveClicada, which enables its panel and the controls that
 * depend on it. Filtro gathers everything on the window's thread, and btnFiltrarClick hands that
 * copy to the worker, which never touches the widgets.
 */
#include "console/gui/TfrmRelatorio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "console/LeituraRelatorio.h"
#include "console/gui/TProgressoTarefa.h"
#include "console/gui/TUTFConsulta.h"

namespace console {

namespace {

// Upper-cases what is typed in the account edit and drops the keys it refuses.
class TValidadorConta : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override {
        // One refused character makes the whole change Invalid, so QLineEdit keeps its old text; a
        // paste is therefore taken entire or not at all. Empty text passes, which lets the edit be
        // cleared.
        for (const QChar c : texto)
            if (!TeclaDeContaAceita(c)) return Invalid;
        texto = texto.toUpper();
        return Acceptable;
    }
};

}  // namespace

TfrmRelatorio::TfrmRelatorio(TdmLocal& hub, IMensagens& mensagens, QWidget* parent)
    : QWidget(parent, Qt::Window), m_hub(hub), m_mensagens(mensagens) {
    setObjectName("frmRelatorio");
    setWindowTitle("Relatorio");
    // The order matters: Filtro gives the positions of the marked entries in this list to
    // CodigosEventosInternos.
    for (const TItemEventoInterno& item : ItensEventosInternos()) m_internos.Adiciona(QString::fromUtf8(item.texto));

    // "Filtrar por Zona/Usuário"
    QWidget* zonas = criaPainel(chkZonaUsuario, "ZonaUsuario", "Ativar filtro por Zona/Usuário",
                                criaLista(m_cZonas, "ZonaUsuario", true));
    // Set only now because criaPainel is what makes the check box; copied earlier, the pointer
    // would not yet be set.
    m_cZonas.chave = chkZonaUsuario;

    // "Filtrar por Situação/Partição"
    auto* envio = new QWidget(this);
    auto* le = new QHBoxLayout(envio);
    m_enviado = new QCheckBox("Enviado", envio);
    m_naoEnviado = new QCheckBox("Não Enviado", envio);
    le->addWidget(m_enviado);
    le->addWidget(m_naoEnviado);
    auto* particoes = new QWidget(this);
    auto* lp = new QHBoxLayout(particoes);
    for (int i = 0; i < 4; ++i) {
        m_particoes[i] = new QCheckBox("Partição " + QString::number(i), particoes);
        // Filtro reads this number back as the partition's text, "0" to "3", so the caption can
        // change freely.
        m_particoes[i]->setProperty("Particao", i);
        lp->addWidget(m_particoes[i]);
    }
    auto* situacao = new QWidget(this);
    auto* ls = new QVBoxLayout(situacao);
    ls->addWidget(criaPainel(chkEnvio, "Envio", "Ativar filtro por situação", envio));
    ls->addWidget(criaPainel(chkParticao, "Particao", "Ativar filtro por partição", particoes));

    // "Filtrar por Eventos"
    QWidget* internos = criaLista(m_cInternos, "EventosInternos", true);
    m_pnlEventoExterno = criaLista(m_cExternos, "Evento", true);
    m_pnlEventoExterno->setObjectName("PnlEventoExterno");
    QWidget* painelEventos = criaPainel(chkEventos, "Eventos", "Ativar filtro por Eventos", internos);
    // The external list goes below the internal one but outside the widget recorded as the
    // switch's panel, so chaveClicada has to enable it separately. The cast relies on criaPainel
    // giving its widget a QVBoxLayout.
    static_cast<QVBoxLayout*>(painelEventos->layout())->addWidget(m_pnlEventoExterno);

    // "Filtrar por Data/Conta"
    auto* datas = new QWidget(this);
    auto* ld = new QGridLayout(datas);
    m_dataDe = new QDateEdit(datas);
    m_dataAte = new QDateEdit(datas);
    for (QDateEdit* d : {m_dataDe, m_dataAte}) d->setCalendarPopup(true);
    chkHorario = new QCheckBox("Incluir horário", datas);
    chkHorario->setObjectName("chkHorario");
    m_pnlHorario = new QWidget(datas);
    m_pnlHorario->setObjectName("pnlHorario");
    auto* lh = new QHBoxLayout(m_pnlHorario);
    m_horaDe = new QTimeEdit(m_pnlHorario);
    m_horaAte = new QTimeEdit(m_pnlHorario);
    lh->addWidget(new QLabel("De:", m_pnlHorario));
    lh->addWidget(m_horaDe);
    lh->addWidget(new QLabel("A:", m_pnlHorario));
    lh->addWidget(m_horaAte);
    for (QTimeEdit* t : {m_horaDe, m_horaAte}) t->setDisplayFormat("HH:mm");
    ld->addWidget(new QLabel("De:", datas), 0, 0);
    ld->addWidget(m_dataDe, 0, 1);
    ld->addWidget(new QLabel("A:", datas), 0, 2);
    ld->addWidget(m_dataAte, 0, 3);
    ld->addWidget(chkHorario, 1, 0, 1, 2);
    ld->addWidget(m_pnlHorario, 2, 0, 1, 4);
    // Connected to toggled, which also fires on setChecked, so clearing the box from code disables
    // the times too. The criteria's switches use clicked, which does not.
    connect(chkHorario, &QCheckBox::toggled, m_pnlHorario, &QWidget::setEnabled);
    auto* dataConta = new QWidget(this);
    auto* ldc = new QVBoxLayout(dataConta);
    ldc->addWidget(criaPainel(chkData, "Data", "Ativar filtro por data", datas));
    ldc->addWidget(criaPainel(chkConta, "Conta", "Ativar filtro por Conta", criaLista(m_cContas, "Conta", false)));
    m_cContas.chave = chkConta;

    auto* grade = new QGridLayout;
    const QList<std::pair<const char*, QWidget*>> grupos{{"Filtrar por Zona/Usuário", zonas},
                                                         {"Filtrar por Situação/Partição", situacao},
                                                         {"Filtrar por Eventos", painelEventos},
                                                         {"Filtrar por Data/Conta", dataConta}};
    for (int i = 0; i < grupos.size(); ++i) {
        auto* g = new QGroupBox(QString::fromUtf8(grupos[i].first), this);
        (new QVBoxLayout(g))->addWidget(grupos[i].second);
        // Fills two columns row by row: group 2, the events, lands in row 1, column 0.
        grade->addWidget(g, i / 2, i % 2);
    }
    // These two exclude each other because they share the page as parent. The pairs in criaLista
    // have their own parent widgets and so stay independent of them. Only the second is kept as a
    // member, since Filtro needs just its state.
    auto* todos = new QRadioButton("Aplicar filtro que corresponda a todos os critérios acima selecionados", this);
    m_peloMenosUm =
        new QRadioButton("Aplicar filtro que corresponda a pelo menos um dos critérios acima selecionados", this);
    todos->setChecked(true);
    auto* filtrar = new QPushButton("Filtrar", this);
    filtrar->setObjectName("btnFiltrar");
    auto* limpar = new QPushButton("Limpar tudo", this);
    m_progresso = new TProgressoTarefa({filtrar, limpar}, this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_progresso, 1);
    botoes->addStretch();
    botoes->addWidget(filtrar);
    botoes->addWidget(limpar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addWidget(todos);
    layout->addWidget(m_peloMenosUm);
    layout->addLayout(botoes);
    connect(filtrar, &QPushButton::clicked, this, &TfrmRelatorio::btnFiltrarClick);
    connect(limpar, &QPushButton::clicked, this, &TfrmRelatorio::btnLimparClick);
    resize(980, 760);

    agora();
    m_contas.AdicionaDesmarcadas(hub.GetClientAcounts());
    for (const TControlesLista* c : {&m_cContas, &m_cZonas, &m_cExternos, &m_cInternos}) mostraLista(*c);
    // Nobody has clicked yet, so the panels are brought in line with their switches, all off, by
    // hand. It must come after every panel and edit exists, because chaveClicada uses them.
    for (QCheckBox* chave : {chkZonaUsuario, chkEnvio, chkParticao, chkEventos, chkData, chkConta}) chaveClicada(chave);
    m_pnlHorario->setEnabled(false);
}

// Puts a new switch above the content and stores it in the caller's member through the reference.
// The content is named "pnl" plus the name, unless it already has a name of its own.
QWidget* TfrmRelatorio::criaPainel(QCheckBox*& chave, const QString& nome, const QString& rotulo, QWidget* conteudo) {
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    chave = new QCheckBox(rotulo, w);
    chave->setObjectName("chk" + nome);
    conteudo->setObjectName(conteudo->objectName().isEmpty() ? "pnl" + nome : conteudo->objectName());
    l->addWidget(chave);
    l->addWidget(conteudo);
    // The lambda copies the pointer's value, so the connection must follow the creation of the
    // check box.
    connect(chave, &QCheckBox::clicked, this, [this, chave] { chaveClicada(chave); });
    // Ties the switch to the widget it governs; chaveClicada finds the panel through this property
    // and would have a null pointer without it.
    chave->setProperty("Painel", QVariant::fromValue(static_cast<QObject*>(conteudo)));
    return w;
}

// Builds the widgets of one pick list and connects them to its TListaFiltro. The connections hold
// c by reference, so it must live as long as the page, as the member structs do. For the internal
// events the edit, qualifier and button stay null, and code that uses them must leave that list
// out.
QWidget* TfrmRelatorio::criaLista(TControlesLista& c, const QString& nome, bool marcarTodosNoInicio) {
    auto* w = new QWidget(this);
    auto* l = new QGridLayout(w);
    c.itens = new QListWidget(w);
    c.itens->setObjectName("chklst" + nome);
    l->addWidget(c.itens, 0, 0, 1, 4);
    if (c.lista != &m_internos) {
        int coluna = 0;
        if (c.lista == &m_externos) {
            c.qualificador = new QComboBox(w);
            // Only the first character of the chosen text is used, '1' or '3', so each item has to
            // begin with its qualifier.
            c.qualificador->addItems({"1 (E)", "3 (R)"});
            l->addWidget(c.qualificador, 1, coluna++);
            l->addWidget(new QLabel("Número:", w), 1, coluna++);
        }
        c.edicao = new QLineEdit(w);
        c.edicao->setObjectName("edtAdd" + nome);
        c.edicao->setMaxLength(c.lista->LarguraDaEdicao());
        if (c.lista == &m_contas)
            c.edicao->setValidator(new TValidadorConta(c.edicao));
        else
            c.edicao->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), c.edicao));
        c.adicionar = new QPushButton("Adicionar", w);
        c.adicionar->setObjectName("btnAdd" + nome);
        // The column depends on what came before: with the qualifier and its label the edit is in
        // column 2 and the button in 3, otherwise they are in 0 and 1.
        l->addWidget(c.edicao, 1, coluna++);
        l->addWidget(c.adicionar, 1, coluna);
        connect(c.edicao, &QLineEdit::textChanged, this, [this, &c] { habilitaAdicionar(c); });
        if (c.qualificador)
            connect(c.qualificador, &QComboBox::currentIndexChanged, this, [this, &c] { habilitaAdicionar(c); });
        connect(c.adicionar, &QPushButton::clicked, this, [this, &c] { adiciona(c); });
    }
    auto* selecionar = new QRadioButton("Selecionar todos", w);
    auto* desmarcar = new QRadioButton("Desmarcar todos", w);
    selecionar->setObjectName("rdbtnSelecionar" + nome);
    desmarcar->setObjectName("rdbtnDesmarcar" + nome);
    (marcarTodosNoInicio ? selecionar : desmarcar)->setChecked(true);
    l->addWidget(selecionar, 2, 0, 1, 2);
    l->addWidget(desmarcar, 2, 2, 1, 2);
    for (auto [botao, marca] : {std::pair{selecionar, true}, std::pair{desmarcar, false}})
        connect(botao, &QRadioButton::clicked, this, [this, &c, marca] {
            c.lista->MarcaTodas(marca);
            mostraLista(c);
        });
    // A row is used directly as the entry's index, which holds because mostraLista adds the items
    // in the order of Entradas() and the widget is not sorted.
    connect(c.itens, &QListWidget::itemChanged, this,
            [&c](QListWidgetItem* item) { c.lista->Marca(c.itens->row(item), item->checkState() == Qt::Checked); });
    return w;
}

void TfrmRelatorio::mostraLista(const TControlesLista& c) {
    // Without the blocker, filling the list would fire itemChanged and write back into the entries
    // being read: setFlags on a still unticked item would unmark its entry before the line that
    // reads the mark.
    const QSignalBlocker bloqueio(c.itens);
    c.itens->clear();
    for (const TListaFiltro::TEntrada& e : c.lista->Entradas()) {
        auto* item = new QListWidgetItem(e.texto, c.itens);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.marcada ? Qt::Checked : Qt::Unchecked);
    }
}

// Asks the list whether the typed text can be added and sets the button accordingly. A list
// without a qualifier passes a null QChar, and one without a switch passes false. The list must
// have an edit and a button.
void TfrmRelatorio::habilitaAdicionar(const TControlesLista& c) {
    const QChar qualificador = c.qualificador ? c.qualificador->currentText().at(0) : QChar();
    c.adicionar->setEnabled(c.lista->PodeAdicionar(c.edicao->text(), c.chave && c.chave->isChecked(), qualificador));
}

void TfrmRelatorio::adiciona(TControlesLista& c) {
    const QChar qualificador = c.qualificador ? c.qualificador->currentText().at(0) : QChar();
    c.lista->Adiciona(c.lista->Entrada(c.edicao->text(), qualificador));
    mostraLista(c);
    // Clearing fires textChanged, so habilitaAdicionar judges the button again for the empty edit.
    c.edicao->clear();
    if (c.edicao->isEnabled()) c.edicao->setFocus();
}

// Applies a switch's state to its panel. It runs on a click, and is called directly by the
// constructor and btnLimparClick, whose changes fire no click.
void TfrmRelatorio::chaveClicada(QCheckBox* chave) {
    auto* painel = qobject_cast<QWidget*>(chave->property("Painel").value<QObject*>());
    painel->setEnabled(chave->isChecked());
    if (chave == chkEventos) m_pnlEventoExterno->setEnabled(chave->isChecked());
    for (const TControlesLista* c : {&m_cContas, &m_cZonas, &m_cExternos})
        if (painel->isAncestorOf(c->edicao) || (chave == chkEventos && c == &m_cExternos)) {
            habilitaAdicionar(*c);
            // The focus moves only after the panel is enabled, as a disabled edit cannot take it,
            // and not while the page is still being built.
            if (chave->isChecked() && isVisible()) c->edicao->setFocus();
        }
    // The times need both boxes on. With the date switch off they stay disabled even if the time
    // box is ticked, since Qt does not enable a child of a disabled parent.
    if (chave == chkData) m_pnlHorario->setEnabled(chkHorario->isChecked());
}

void TfrmRelatorio::agora() {
    // One reading of the clock serves all four fields, so date and time cannot fall on different
    // sides of midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    m_dataDe->setDate(agora.date());
    m_dataAte->setDate(agora.date());
    m_horaDe->setTime(agora.time());
    m_horaAte->setTime(agora.time());
}

// Values are collected even for criteria that are switched off; the flag beside them says whether
// the criterion is active. It reads widgets, so it must run on the window's thread.
TFiltroRelatorio TfrmRelatorio::Filtro() const {
    TFiltroRelatorio f;
    QList<int> internos;
    for (int i = 0; i < m_internos.Entradas().size(); ++i)
        if (m_internos.Entradas()[i].marcada) internos << i;
    f.eventos = {chkEventos->isChecked(),
                 CodigosEventosInternos(m_hub.GetEventosInternos(), internos) + m_externos.Marcadas()};
    f.contas = {chkConta->isChecked(), m_contas.Marcadas()};
    f.particoes.ativo = chkParticao->isChecked();
    for (QCheckBox* p : m_particoes)
        if (p->isChecked()) f.particoes.valores << p->property("Particao").toString();
    f.zonasUsuarios = {chkZonaUsuario->isChecked(), m_zonas.Marcadas()};
    f.situacao.ativo = chkEnvio->isChecked();
    if (m_enviado->isChecked()) f.situacao.valores << "T";
    if (m_naoEnviado->isChecked()) f.situacao.valores << "F";
    f.datas.ativo = chkData->isChecked();
    f.datas.de = m_dataDe->date();
    f.datas.ate = m_dataAte->date();
    // With the box off, the hours keep the defaults of TFiltroRelatorio.
    if (chkHorario->isChecked()) {
        f.datas.horaDe = m_horaDe->time();
        f.datas.horaAte = m_horaAte->time();
    }
    f.peloMenosUm = m_peloMenosUm->isChecked();
    return f;
}

// The events are read and laid out on a worker, through a connection of its
// own; the preview opens when they are.
void TfrmRelatorio::btnFiltrarClick() {
    // Shared by both lambdas: the worker fills it and the closing step reads it, so it lives until
    // neither needs it.
    auto lido = std::make_shared<TRelatorioLido>();
    m_progresso->Executa(
        "Lendo os eventos...",
        [lido, filtro = Filtro(), config = m_hub.GetConfigArqIni(), credenciais = m_hub.Credenciais(),
         emissao = QDateTime::currentDateTime()](const TTarefaEmSegundoPlano::TAvanco&) {
            *lido = LeRelatorio(config, credenciais, filtro, emissao);
        },
        [this, lido](const QString& erro) {
            if (!erro.isEmpty()) {
                m_mensagens.Erro("Erro ao ler os eventos: " + erro);
                return;
            }
            m_consulta = new TUTFConsulta(lido->eventos, lido->layout, m_mensagens, this);
            // The preview deletes itself when closed, and the QPointer m_consulta then becomes
            // null. open() does not block, so this step returns at once.
            m_consulta->setAttribute(Qt::WA_DeleteOnClose);
            m_consulta->open();
        });
}

void TfrmRelatorio::btnLimparClick() {
    for (QCheckBox* c :
         {chkZonaUsuario, chkEnvio, chkParticao, chkEventos, chkData, chkHorario, chkConta, m_enviado, m_naoEnviado})
        c->setChecked(false);
    for (QCheckBox* p : m_particoes) p->setChecked(false);
    for (const TControlesLista* c : {&m_cContas, &m_cZonas, &m_cExternos}) {
        c->lista->Limpa();
        c->edicao->clear();
    }
    // The internal events are a fixed set, so they are only unmarked, not removed like the entries
    // of the other lists.
    m_internos.MarcaTodas(false);
    for (const TControlesLista* c : {&m_cContas, &m_cZonas, &m_cExternos, &m_cInternos}) mostraLista(*c);
    agora();
    // setChecked above fired no clicked signal, so the panels are still as they were until this
    // runs. The combine mode is left as chosen.
    for (QCheckBox* chave : {chkZonaUsuario, chkEnvio, chkParticao, chkEventos, chkData, chkConta}) chaveClicada(chave);
}

}  // namespace console
