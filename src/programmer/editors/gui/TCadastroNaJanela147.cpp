/*
 * Ties the stored client record to an editor window. The constructor puts the name edit and the
 * buttons in the window's bar, connects the password and six-digit controls, and installs itself
 * as event filter on the window. From then on the window's events drive it: the first Show loads
 * the record through m_cadastro, and Close asks m_cadastro whether the window may go. The enabled
 * state of the save button is what m_cadastro receives when it has to decide on saving or leaving.
 */
#include "programmer/editors/gui/TCadastroNaJanela147.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "programmer/editors/gui/TContextoEditor147.h"
#include "widgets/TBalao.h"

namespace programador {

namespace {

constexpr const char* kPropriedadeBit = "bit";  // the binder's mark of a group's check box

}  // namespace

// The initializers depend on the member order: m_motor is taken from editor before editor is moved
// into m_cadastro, and m_cadastro receives the already built m_dialogos. The window is the parent,
// so this object goes with it; membro is held by reference and must outlive both.
TCadastroNaJanela147::TCadastroNaJanela147(TJanela janela, enlace::TDM& dm, TEditorArmazenado editor,
                                           const TArmazenamento147& membro, const QString& pastaPrograma)
    : QObject(janela.dialogos.janela),
      m_janela(janela),
      m_dialogos(janela.dialogos),
      m_motor(editor.motor),
      m_cadastro(dm, std::move(editor), membro, m_dialogos, pastaPrograma),
      m_membro(membro) {
    QWidget* w = m_janela.dialogos.janela;
    ligaNome();
    connect(botao("PngSpeedButtonAbrir", QStringLiteral("Abrir")), &QPushButton::clicked, this,
            [this] { m_cadastro.Abrir(); });
    QPushButton* padrao = botao("PngSpdBtnProgPadrao", QStringLiteral("Programação Padrão"));
    // Routes the button's Enter event to eventFilter, which shows the explanatory balloon on
    // hover.
    padrao->installEventFilter(this);
    connect(padrao, &QPushButton::clicked, this, [this] { m_cadastro.ProgramacaoPadrao(); });
    m_salvar = botao("btnSalvar", QStringLiteral("Salvar"));
    connect(m_salvar, &QPushButton::clicked, this, [this] { m_cadastro.Salvar(m_salvar->isEnabled()); });
    connect(botao("btnSair", QStringLiteral("Sair")), &QPushButton::clicked, this, [this, w] {
        // close() raises a Close event, so Fecha in eventFilter is still consulted after Sair has
        // agreed.
        if (m_cadastro.Sair(m_salvar->isEnabled())) w->close();
    });
    ligaSenhas();
    ligaSeisDigitos();
    w->installEventFilter(this);
}

QPushButton* TCadastroNaJanela147::botao(const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nome);
    m_janela.barra->addWidget(b);
    return b;
}

void TCadastroNaJanela147::ligaNome() {
    auto* nome = new QLineEdit;
    nome->setObjectName(m_membro.campoNome);
    nome->setMaxLength(kLarguraNome);
    m_janela.barra->addWidget(new QLabel(QStringLiteral("Nome do cliente:")));
    m_janela.barra->addWidget(nome, 1);
    // textEdited fires for typing but not for setText, so a value written back by the valorMudou
    // handler below does not return to the engine as an edit.
    connect(nome, &QLineEdit::textEdited, this,
            [this](const QString& texto) { m_motor.altera(m_membro.campoNome, texto); });
    connect(&m_motor, &campos::TMotorCampos::valorMudou, nome, [this, nome](const QString& campo) {
        if (campo == m_membro.campoNome) nome->setText(m_motor.valor(campo).toString());
    });
}

void TCadastroNaJanela147::ligaSenhas() {
    for (const QString& campo : m_cadastro.Senhas().Campos())
        if (auto* edit = qobject_cast<QLineEdit*>(m_dialogos.widget(campo)))
            connect(edit, &QLineEdit::editingFinished, this, [this] {
                // Leaving an edit while a record is being loaded must not start the check, as the
                // fields may be only partly filled.
                if (!m_cadastro.Carregando) m_cadastro.Senhas().ValidaSenhas(m_cadastro.Conectado());
            });
}

void TCadastroNaJanela147::ligaSeisDigitos() {
    auto* grupo = qobject_cast<QGroupBox*>(m_dialogos.widget(m_membro.opcoesGerais));
    if (!grupo) return;
    for (QCheckBox* caixa : grupo->findChildren<QCheckBox*>())
        if (caixa->property(kPropriedadeBit) == m_membro.bitSeisDigitos)
            connect(caixa, &QCheckBox::clicked, this, [this](bool marcada) {
                if (m_dialogos.PaginaVisivel(m_membro.paginaOpcoes)) m_cadastro.Senhas().OpcaoSeisDigitos(marcada);
            });
}

bool TCadastroNaJanela147::eventFilter(QObject* objeto, QEvent* evento) {
    // Besides the window, only the "Programação Padrão" button has this filter, which is why the
    // other branch can cast the object to a widget.
    if (objeto == m_janela.dialogos.janela) {
        if (evento->type() == QEvent::Show && !m_aberta) abre();
        if (evento->type() == QEvent::Close) {
            if (!m_cadastro.Fecha(m_salvar->isEnabled())) {
                evento->ignore();
                // Returning true keeps the refused Close from reaching the window's own handler.
                return true;
            }
            m_cadastro.Fechou();
        }
    } else if (evento->type() == QEvent::Enter) {
        auto* padrao = static_cast<QWidget*>(objeto);
        widgets::TBalao::DaJanela(padrao).mostra(padrao, {}, TCadastroPainel147::kBalaoProgramacaoPadrao,
                                                 TCadastroPainel147::kBalaoProgramacaoPadraoMs);
    }
    return QObject::eventFilter(objeto, evento);
}

void TCadastroNaJanela147::abre() {
    // Set before loading, so that another Show arriving while Abre is running cannot start a
    // second load.
    m_aberta = true;
    m_cadastro.Abre();
    if (m_cadastro.SenhasOcultas()) travaSenhas();
}

// Only the screen hides the passwords (and what the member locks with them):
// the values, the image, files and rows keep the digits.
void TCadastroNaJanela147::travaSenhas() {
    QStringList nomes = m_cadastro.Senhas().Campos();
    for (const char* nome : m_membro.travadosComSenhas) nomes << QString::fromUtf8(nome);
    for (const QString& nome : std::as_const(nomes)) {
        QWidget* w = m_dialogos.widget(nome);
        if (!w) w = m_janela.dialogos.janela->findChild<QWidget*>(nome);
        // Names without a widget in this window are skipped.
        if (!w) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setEchoMode(QLineEdit::Password);
            edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // '*'
        }
        // Disabling alone would not last: the property tells the editor's enabling rules to leave
        // the control disabled.
        w->setProperty(kPropriedadeTravado, true);
        w->setEnabled(false);
    }
}

}  // namespace programador
