/*
 * Builds a dialog for editing one module from a description table, with a bar of buttons on top
 * and tab pages of fields below. The fields are made by a binder on the engine of m_editor. Clicks
 * go to m_editor, and its signals come back to refresh captions, enabled states and visibility. A
 * timer also compares the data with the saved record to drive "Salvar". The widgets must all exist
 * before the first refresh, because the refresh looks buttons up by name. Closing asks about
 * unsaved changes, then ends the link before the port.
 */
#include "programmer/modules/gui/TFrmCadModulo.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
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
#include "programmer/TEditoresEnlace.h"
#include "programmer/modules/gui/SairDoEditor.h"
#include "programmer/modules/gui/TfrmDialogSerial.h"
#include "widgets/CaixaMensagem.h"

namespace programador {

const QString TFrmCadModulo::kPerguntaSair = kPerguntaSairEditor;
const QString TFrmCadModulo::kTitulo = QStringLiteral("KRV - Software Programador");

namespace {

// Index in BlocosRecebidos of the flag that IdentidadeModuloRecebida returns.
constexpr int kIdentidade = 50;
// Shared by the menu item and the button caption, so both show the same words.
const QString kConectarSerial = QStringLiteral("Conectar via serial");
const QString kDesconectar = QStringLiteral("Desconectar");

// The transfer buttons: name, caption, enabled only while linked.
struct TBotao {
    const char* nome;
    const char* legenda;
};
// The order here is the order on the bar. The names are also the keys of m_botoes, so a name
// changed here must change in every lookup too.
constexpr TBotao kBotoesEnlace[] = {
    {"btnDownloadCompleto", "Receber tudo"},
    {"btnUploadCompleto", "Enviar tudo"},
    {"btnDownloadPagina", "Receber Página"},
    {"btnUploadPagina", "Enviar Página"},
};

// The pattern must take exactly one int: "edtPIN%d" with n = 2 gives "edtPIN2".
QString Formata(const char* padrao, int n) { return QString::asprintf(padrao, n); }

}  // namespace

// The binder is built on m_editor's engine, so m_editor must be declared before m_ligador in the
// class. The description needs at least two pages, because page 1 creates the reporting button
// that ajustaBotaoConectar uses without a null check.
TFrmCadModulo::TFrmCadModulo(const TDescricaoEditorModulo& descricao, enlace::TDM& dm, TEditoresEnlace* editores,
                             platform::MapaDePortas portas, const platform::Clock& clock, QWidget* pai)
    : QDialog(pai),
      m_descricao(descricao),
      m_dm(dm),
      m_editores(editores),
      m_portas(std::move(portas)),
      m_portaCabo(dm),
      m_editor(descricao, dm, clock),
      m_ligador(std::make_unique<campos::TLigadorCampos>(m_editor.Motor())) {
    setObjectName(QString::fromLatin1(descricao.classe));
    setWindowTitle(kTitulo);
    auto* layout = new QVBoxLayout(this);
    montaBarra();
    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("pgctrlMain"));
    layout->addWidget(m_paginas, 1);
    montaPaginas();
    // Connected only after montaPaginas: adding the first tab already emits currentChanged, and
    // the handler needs buttons that are made with the later pages.
    connect(m_paginas, &QTabWidget::currentChanged, this, [this](int pagina) {
        m_editor.VisitaPagina(pagina);
        ajustaBotaoConectar(m_editor.Ligado());
    });
    connect(&m_editor, &TEditorModulo::enlaceMudou, this, &TFrmCadModulo::ajustaBotaoConectar);
    connect(&m_editor, &TEditorModulo::estadoMudou, this, [this] { ajustaBotaoConectar(m_editor.Ligado()); });
    connect(&m_editor, &TEditorModulo::simMudou, this, &TFrmCadModulo::mostraSim);
    // One value can change the rules of other fields, so every field is checked again and not just
    // the one that changed.
    connect(&m_editor.Motor(), &campos::TMotorCampos::valorMudou, this, &TFrmCadModulo::aplicaRegrasCampos);
    connect(&m_editor, &TEditorModulo::exibido, this, &TFrmCadModulo::aplicaRegrasCampos);
    aplicaRegrasCampos();
    m_detecta.setInterval(kDetectaMs);
    connect(&m_detecta, &QTimer::timeout, this, &TFrmCadModulo::detectaAlteracao);
    // SIM numbers start at 1. A number for which the layout made no group is skipped inside
    // mostraSim.
    for (int sim = 1; sim <= TEditorModulo::kSims; ++sim) mostraSim(sim);
    ajustaBotaoConectar(false);
    // Registered last, so the window side gets an editor whose widgets are already built.
    if (m_editores) m_editores->Registra(*this);
}

// Leaves the window side first, then drops the binder while its widgets and engine still exist.
// The child widgets only go later, in the base class destructor.
TFrmCadModulo::~TFrmCadModulo() {
    if (m_editores) m_editores->Remove(*this);
    m_ligador.reset();
}

QWidget* TFrmCadModulo::campo(const QString& nome) const { return m_ligador->widget(nome); }

// Relies on the constructor having set a QVBoxLayout already, as the cast is unchecked. The bar is
// added before the tabs and therefore sits above them.
void TFrmCadModulo::montaBarra() {
    auto* barra = new QHBoxLayout;
    static_cast<QVBoxLayout*>(layout())->addLayout(barra);
    const auto botao = [&](const char* nome, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromUtf8(nome));
        // Push buttons in a dialog are auto-default, so Enter in a field could press one of them.
        // This turns that off.
        b->setAutoDefault(false);
        m_botoes.insert(QString::fromUtf8(nome), b);
        barra->addWidget(b);
        return b;
    };
    connect(botao("btnSalvar", "Salvar"), &QPushButton::clicked, this, &TFrmCadModulo::salvar);
    m_botoes["btnSalvar"]->setEnabled(false);
    // Goes through close(), so closeEvent asks the same question as for the window's own close
    // button.
    connect(botao("btnSair", "Sair"), &QPushButton::clicked, this, [this] { close(); });
    m_conectar = new QToolButton(this);
    m_conectar->setObjectName(QStringLiteral("jvarrowbtnConectar"));
    auto* menu = new QMenu(m_conectar);
    m_itemSerial = menu->addAction(kConectarSerial, this, [this] {
        m_conectar->setText(kConectarSerial);
        conectaSerial();
    });
    m_itemDesconectar = menu->addAction(kDesconectar, this, [this] { m_editor.Desconecta(); });
    m_conectar->setMenu(menu);
    // Decides by the link state and not by the caption, so the click stays right even if the text
    // is out of step.
    connect(m_conectar, &QToolButton::clicked, this, [this] {
        if (m_editor.Ligado())
            m_editor.Desconecta();
        else
            conectaSerial();
    });
    m_conectar->setHidden(m_dm.ModoDireto);
    barra->addWidget(m_conectar);
    for (const TBotao& b : kBotoesEnlace) botao(b.nome, b.legenda);
    connect(m_botoes["btnDownloadCompleto"], &QPushButton::clicked, this, [this] { m_editor.ReceberTudo(); });
    // The page is read at the moment of the click, not when the button is built.
    connect(m_botoes["btnDownloadPagina"], &QPushButton::clicked, this,
            [this] { m_editor.ReceberPagina(m_paginas->currentIndex()); });
    connect(m_botoes["btnUploadPagina"], &QPushButton::clicked, this,
            [this] { botaoEnviar(m_editor.EnviarPagina(m_paginas->currentIndex())); });
    connect(m_botoes["btnUploadCompleto"], &QPushButton::clicked, this, [this] { botaoEnviar(m_editor.EnviarTudo()); });
    // The saved default programmings have a window of their own, not built yet.
    botao("btnProgramacaoPadrao", "Programação Padrão")->setEnabled(false);
    barra->addStretch();
    m_rotuloVersao = new QLabel(QString::fromUtf8(m_descricao.rotuloVersao), this);
    m_rotuloVersao->setObjectName(QStringLiteral("lblVersaoCentral"));
    m_versao = new QLabel(this);
    m_versao->setObjectName(QStringLiteral("lblVersao"));
    m_rotuloEnlace = new QLabel(this);
    m_rotuloEnlace->setObjectName(QStringLiteral("lblOnLine"));
    for (QLabel* l : {m_rotuloVersao, m_versao, m_rotuloEnlace}) barra->addWidget(l);
}

// The tab index doubles as the page number given to VisitaPagina, ReceberPagina and EnviarPagina,
// so tabs must be added in table order with none left out.
void TFrmCadModulo::montaPaginas() {
    for (int p = 0; p < int(m_descricao.layout.paginas.size()); ++p)
        m_paginas->addTab(montaPagina(p), QString::fromUtf8(m_descricao.layout.paginas[p]));
}

// A page: its own fields on top, then its sub-pages as tabs; a sub-page of
// panels (the SIM groups) holds one group box per item.
QWidget* TFrmCadModulo::montaPagina(int pagina) {
    auto* folha = new QWidget;
    auto* coluna = new QVBoxLayout(folha);
    QTabWidget* abas = nullptr;
    for (const TSubPaginaLayout& sub : m_descricao.layout.subPaginas) {
        if (sub.pagina != pagina) continue;
        // A sub-page without a title puts its fields straight on the sheet, which already has a
        // layout. A titled one gets its own widget and needs a new layout.
        auto* conteudo = sub.titulo ? new QWidget : folha;
        auto* form = new QFormLayout;
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        if (sub.titulo) new QVBoxLayout(conteudo);
        // The form joins the layout before any field is added, because adicionaCampo takes the
        // parent of new widgets from form->parentWidget().
        static_cast<QVBoxLayout*>(conteudo->layout())->addLayout(form);
        adicionaCampos(form, sub.itens, 0);
        if (sub.temPaineis()) {
            auto* linha = new QHBoxLayout;
            static_cast<QVBoxLayout*>(conteudo->layout())->addLayout(linha);
            // Both ends are included: primeiro 1 and ultimo 2 give gboxSIM1 and gboxSIM2 side by
            // side.
            for (int n = sub.primeiro; n <= sub.ultimo; ++n) {
                auto* grupo = new QGroupBox(Formata(sub.rotuloPainel, n), conteudo);
                grupo->setObjectName(QStringLiteral("gboxSIM%1").arg(n));
                auto* formPainel = new QFormLayout(grupo);
                // Made before the fields, so the two boxes take the top rows of the group.
                montaCaixasSim(grupo, n);
                adicionaCampos(formPainel, sub.painel, n);
                linha->addWidget(grupo);
            }
        }
        if (!sub.titulo) continue;
        static_cast<QVBoxLayout*>(conteudo->layout())->addStretch();
        // Created at the first titled sub-page, so a page with none has no inner tabs. It is added
        // after the loop and so lands below the untitled fields, whatever the table order.
        if (!abas) {
            abas = new QTabWidget(folha);
            abas->setObjectName(QStringLiteral("pgctrlPagina%1").arg(pagina));
        }
        abas->addTab(conteudo, QString::fromUtf8(sub.titulo));
    }
    if (abas) coluna->addWidget(abas);
    // Pages count from 0, so this is the second tab.
    if (pagina == 1) {
        // The reporting settings go alone, with their warning.
        auto* reporte = new QPushButton(QStringLiteral("Enviar configurações de reporte"), folha);
        reporte->setObjectName(QStringLiteral("btnEnviarConfigReporte"));
        reporte->setAutoDefault(false);
        connect(reporte, &QPushButton::clicked, this, [this] { m_editor.EnviarReporte(); });
        m_botoes.insert(reporte->objectName(), reporte);
        auto* aviso = new QLabel(QString::fromUtf8(m_descricao.avisoReporte), folha);
        aviso->setObjectName(QStringLiteral("lblAvisoReporte"));
        aviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        aviso->setWordWrap(true);
        auto* linha = new QHBoxLayout;
        linha->addWidget(reporte);
        linha->addWidget(aviso, 1);
        coluna->addLayout(linha);
    }
    coluna->addStretch();
    return folha;
}

// n = 0 means a plain field whose name is used as it stands. Any other n is formatted into the
// name, while the caption stays unformatted.
void TFrmCadModulo::adicionaCampos(QFormLayout* form, std::span<const TItemLayout> itens, int n) {
    for (const TItemLayout& item : itens)
        adicionaCampo(form, n ? Formata(item.campo, n) : QString::fromUtf8(item.campo), QString::fromUtf8(item.rotulo));
}

void TFrmCadModulo::adicionaCampo(QFormLayout* form, const QString& nome, const QString& legenda) {
    QWidget* pai = form->parentWidget();
    QWidget* widget = m_ligador->cria(nome, pai);
    m_campos << nome;
    // A group box carries the caption as its title and gets no entry in m_rotulos, which is why
    // the label lookups elsewhere must accept null.
    if (auto* grupo = qobject_cast<QGroupBox*>(widget)) {
        grupo->setTitle(legenda);
        form->addRow(grupo);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::editingFinished, this, [this, nome] { m_editor.SaiDoCampo(nome); });
        // 32767 is QLineEdit's default limit and counts as no limit, giving 16 characters. Other
        // limits are held between 6 and 40, so 4 becomes 6 and 60 becomes 40.
        const int caracteres = std::clamp(edit->maxLength() < 32767 ? edit->maxLength() : 16, 6, 40);
        // Half the width of that many W's plus 16 pixels: 16 characters at 12 pixels each give 192
        // / 2 + 16 = 112.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(caracteres, 'W')) / 2 + 16);
    }
    auto* rotulo = new QLabel(legenda, pai);
    m_rotulos.insert(nome, rotulo);
    form->addRow(rotulo, widget);
}

void TFrmCadModulo::montaCaixasSim(QGroupBox* grupo, int sim) {
    m_gruposSim.insert(sim, grupo);
    auto* form = static_cast<QFormLayout*>(grupo->layout());
    const auto caixa = [&](const QString& nome, const QString& texto, auto acao) {
        auto* c = new QCheckBox(texto, grupo);
        c->setObjectName(nome);
        // toggled also fires when code changes the box, so a setChecked in mostraSim reaches the
        // editor as a click does.
        connect(c, &QCheckBox::toggled, this, [this, sim, acao](bool marcado) { (m_editor.*acao)(sim, marcado); });
        m_caixasSim.insert(nome, c);
        form->addRow(c);
    };
    caixa(QStringLiteral("chkNaoDetectarOperadora%1").arg(sim),
          QStringLiteral("Não detectar operadora automaticamente"), &TEditorModulo::DefineNaoDetectar);
    caixa(QStringLiteral("chkConfigurarPIN%1").arg(sim), QStringLiteral("Configurar PIN"),
          &TEditorModulo::DefineConfigurarPIN);
}

// A SIM group's fields follow its boxes; the caption greys with them.
void TFrmCadModulo::mostraSim(int sim) {
    QGroupBox* grupo = m_gruposSim.value(sim);
    if (!grupo) return;
    // Despite its name, detectar is true when automatic detection is off, which is when the
    // group's fields may be edited.
    const bool detectar = m_editor.NaoDetectar(sim);
    const QString pin = QStringLiteral("edtPIN%1").arg(sim);
    // Direct children only: the inner parts of a compound widget follow their parent's enabled
    // state.
    for (QWidget* w : grupo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // This box must stay enabled, or it could not be ticked to open the group again.
        if (w == m_caixasSim.value(QStringLiteral("chkNaoDetectarOperadora%1").arg(sim))) continue;
        // The PIN field and its label need both boxes ticked. With only the first ticked, the
        // other fields open and the PIN stays grey.
        const bool ehPin = w->objectName() == pin || w == m_rotulos.value(pin);
        w->setEnabled(detectar && (!ehPin || m_editor.ConfigurarPIN(sim)));
    }
    if (QCheckBox* c = m_caixasSim.value(QStringLiteral("chkNaoDetectarOperadora%1").arg(sim));
        c->isChecked() != detectar)
        c->setChecked(detectar);
    grupo->setStyleSheet(detectar ? QString() : QStringLiteral("QGroupBox { color: grey; }"));
}

// Applies the editor's visibility and enabling rules to every created field. It runs on each value
// change, so it must give the same result when repeated.
void TFrmCadModulo::aplicaRegrasCampos() {
    for (const QString& nome : m_campos) {
        QWidget* w = m_ligador->widget(nome);
        if (!w) continue;
        QLabel* rotulo = m_rotulos.value(nome);
        const bool visivel = m_editor.CampoVisivel(nome);
        auto* form = qobject_cast<QFormLayout*>(w->parentWidget()->layout());
        // Stays -1 when the field is not in a form row, and then only the widget and its label are
        // shown or hidden.
        int linha = -1;
        if (form) form->getWidgetPosition(w, &linha, nullptr);
        if (linha >= 0) form->setRowVisible(linha, visivel);
        w->setVisible(visivel);
        if (rotulo) rotulo->setVisible(visivel);
        const bool habilitado = m_editor.CampoHabilitado(nome);
        // m_desabilitados holds the fields disabled by these rules. An allowed field that is not
        // in the set is left alone, so greying done by mostraSim is not undone. One that is in the
        // set is removed from it and enabled again.
        if (habilitado && !m_desabilitados.remove(nome)) continue;
        if (!habilitado) m_desabilitados.insert(nome);
        w->setEnabled(habilitado);
        if (rotulo) rotulo->setEnabled(habilitado);
    }
}

// Brings ModoCabo, the menu, the captions and the buttons in line with the link state. It is
// called from signals, page changes and the timer, so it must stay cheap and repeatable.
void TFrmCadModulo::ajustaBotaoConectar(bool ligado) {
    m_dm.ModoCabo = ligado;
    m_itemSerial->setVisible(!ligado);
    m_itemDesconectar->setVisible(ligado);
    m_conectar->setText(ligado ? kDesconectar : kConectarSerial);
    // While linked, a plain click disconnects and the menu opens only on a long press. Off line, a
    // separate arrow opens it.
    m_conectar->setPopupMode(ligado ? QToolButton::DelayedPopup : QToolButton::MenuButtonPopup);
    m_rotuloEnlace->setText(ligado ? QStringLiteral("on line") : QStringLiteral("off line"));
    m_rotuloEnlace->setStyleSheet(ligado ? QStringLiteral("color: green; font-weight: bold")
                                         : QStringLiteral("color: red; font-weight: bold"));
    for (const char* nome : {"btnDownloadCompleto", "btnDownloadPagina", "btnUploadPagina", "btnEnviarConfigReporte"})
        m_botoes.value(nome)->setEnabled(ligado);
    m_botoes.value("btnUploadCompleto")->setEnabled(ligado && m_editor.EnviarTudoHabilitado());
    // Going off line only hides the version. MostraVersao shows it again once there is a link.
    if (!ligado) {
        m_rotuloVersao->hide();
        m_versao->hide();
    }
}

void TFrmCadModulo::conectaSerial() {
    m_paginas->setCurrentIndex(0);
    TfrmDialogSerial dialogo(m_portaCabo, m_dm.VelocidadeCabo, platform::portasDisponiveis(m_portas), this);
    // Cancelling leaves the link as it was, though the first page has already been brought up.
    if (dialogo.exec() != QDialog::Accepted) return;
    IniciaEnlace();
}

void TFrmCadModulo::IniciaEnlace() {
    // A second call while linked does nothing, so a running link is not restarted.
    if (m_editor.Ligado()) return;
    m_editor.IniciaEnlace();
    // The page already on display raises no currentChanged, so its visit is reported here.
    m_editor.VisitaPagina(m_paginas->currentIndex());
}

void TFrmCadModulo::TerminaEnlace(bool enlace, bool) {
    if (enlace) m_editor.Desconecta();
}

void TFrmCadModulo::MostraVersao(const QString& texto) {
    // A version text that comes while off line is dropped, so the labels stay hidden.
    if (!m_editor.Ligado()) return;
    m_versao->setText(texto);
    m_rotuloVersao->show();
    m_versao->show();
}

// Empty when there is no link object, so callers can tell that from a command of 0.
std::optional<quint8> TFrmCadModulo::ComandoModulo() const {
    if (!m_editor.Enlace()) return std::nullopt;
    return m_editor.Enlace()->Comando();
}

void TFrmCadModulo::AbortaModulo() {
    if (m_editor.Enlace()) m_editor.Enlace()->Aborta();
}

bool TFrmCadModulo::IdentidadeModuloRecebida() const { return m_editor.Imagens().BlocosRecebidos[kIdentidade]; }

void TFrmCadModulo::TrazParaFrente() {
    raise();
    activateWindow();
}

void TFrmCadModulo::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // A dialog can get several show events. Opening the record and starting the timer happen only
    // on the first.
    if (m_aberto) return;
    m_aberto = true;
    m_paginas->setCurrentIndex(0);
    m_cadastro.Abre();
    detectaAlteracao();
    m_detecta.start();
}

// Runs on every timer tick and after a save. The link look is refreshed as well, which catches a
// change that no signal reported.
void TFrmCadModulo::detectaAlteracao() {
    m_botoes["btnSalvar"]->setEnabled(m_cadastro.HaAlteracao());
    ajustaBotaoConectar(m_editor.Ligado());
}

void TFrmCadModulo::recusa(const TRecusaModulo& r) {
    RecusaNoCampo(m_paginas, r.pagina, m_ligador->widget(r.campo), r.texto, r.ms);
}

// An empty value means the send was not refused, and nothing is shown.
void TFrmCadModulo::botaoEnviar(const std::optional<TRecusaModulo>& r) {
    if (r) recusa(*r);
}

void TFrmCadModulo::salvar() {
    // A refusal points at the field and returns before anything is written.
    if (const auto r = m_cadastro.ConfereGravacao()) return recusa(*r);
    if (const auto erro = m_cadastro.Grava()) widgets::MensagemErro(*erro, this);
    // Runs after a failed write too, so "Salvar" follows what HaAlteracao reports and not the mere
    // attempt.
    detectaAlteracao();
}

// When the user stays, the timer is left running so that change detection goes on. It stops only
// once leaving is settled.
bool TFrmCadModulo::sair() {
    if (!SairDoEditor(this, m_botoes["btnSalvar"], [this] { salvar(); })) return false;
    m_detecta.stop();
    return true;
}

void TFrmCadModulo::closeEvent(QCloseEvent* evento) {
    // Once leaving has been agreed, m_saindo keeps a further close event from asking again.
    if (!m_saindo && !sair()) {
        evento->ignore();
        return;
    }
    m_saindo = true;
    // The link ends before the window goes; the data module's port closes.
    if (m_editor.Ligado()) m_editor.Desconecta();
    m_dm.DesconectaCabo();
    evento->accept();
}

void TFrmCadModulo::keyPressEvent(QKeyEvent* evento) {
    // QDialog would answer Escape with reject(), which does not pass through closeEvent. Calling
    // close() keeps the save question and the orderly end of the link.
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(evento);
}

}  // namespace programador
