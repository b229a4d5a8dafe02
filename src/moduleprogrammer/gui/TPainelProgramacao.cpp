/*
 * Builds one side of the programming form from the field table and keeps it in step with the
 * model. The constructor makes a group box for each panel; criaPainel then creates the controls of
 * its fields and places them with their captions, units and markers. User actions go to the model
 * under the control's name on this side, and atualiza() reads the model back into the controls.
 * The lookup maps are keyed by the table's editor names on both sides, while object names and
 * model calls use the name from nomeDe.
 */
#include "moduleprogrammer/gui/TPainelProgramacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "moduleprogrammer/Operadoras.h"
#include "moduleprogrammer/RegrasDeCampo.h"
#include "moduleprogrammer/TModeloModulo.h"
#include "moduleprogrammer/gui/TValidadorCampo.h"

namespace t520 {

namespace {

// The light background of the edit that has the focus (16511206, a Windows BGR value).
const QColor kCorFoco(0xE6, 0xF0, 0xFB);
constexpr int kDicaMs = 10000;  // hints stay visible 10 s

struct TGrupoDeOpcoes {
    Grupo grupo;
    const char* nome;
    const char* legenda;  // nullptr: an inner panel without caption
    Grupo dentroDe;
};

constexpr TGrupoDeOpcoes kGrupos[] = {
    {Grupo::Freq1, "gboxFreq1", " Frequência de operação ", Grupo::Nenhum},
    {Grupo::Freq2, "gboxFreq2", " Frequência de operação ", Grupo::Nenhum},
    {Grupo::PGM1, "gboxPGM1", "Acionar/desacionar PGM 1", Grupo::Nenhum},
    {Grupo::PGM1Ret, "pnlPGM1Ret", nullptr, Grupo::PGM1},
    {Grupo::PGM2, "gboxPGM2", "Acionar/desacionar PGM 2", Grupo::Nenhum},
    {Grupo::PGM2Ret, "pnlPGM2Ret", nullptr, Grupo::PGM2},
    {Grupo::Conta, "gboxConta", "Opções de conta", Grupo::Nenhum},
    {Grupo::Buffer, "gboxBuffer", "Opções de buffer (armazenamento) de eventos", Grupo::Nenhum},
};

const TGrupoDeOpcoes& grupoDeOpcoes(Grupo g) {
    for (const TGrupoDeOpcoes& d : kGrupos)
        if (d.grupo == g) return d;
    // A group without an entry, such as Grupo::Nenhum, gets the first entry, gboxFreq1.
    return kGrupos[0];
}

// The notes under the editor's groups.
const char* notaDoPainel(Painel p) {
    switch (p) {
        case Painel::SimCard1:
        case Painel::SimCard2: return "* A configuração da frequência é automática para o T-520 Orvel.";
        case Painel::PGMs: return "* PGM 2 não disponível para o T-520 Orvel.";
        case Painel::Opcoes: return "* PGM 2 e entradas 1 e 2 não disponível para o T-520 Orvel.";
        case Painel::IPConta: break;
    }
    return nullptr;
}

// The background of an edit that can be typed in; a disabled edit keeps the
// style's disabled look.
void pinta(QLineEdit* edit, const QColor& cor) {
    QPalette p = edit->palette();
    p.setColor(QPalette::Active, QPalette::Base, cor);
    p.setColor(QPalette::Inactive, QPalette::Base, cor);
    edit->setPalette(p);
}

}  // namespace

TPainelProgramacao::TPainelProgramacao(Lado lado, TModeloModulo& modelo, QWidget* parent)
    : QWidget(parent), m_lado(lado), m_modelo(modelo) {
    setObjectName(lado == Lado::Editor ? "pnlNovaProgramacao" : "pnlProgramacaoModulo");
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(lado == Lado::Editor ? "Nova Programação" : "Programação do módulo", this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    titulo->setFont(negrito);
    titulo->setAlignment(Qt::AlignHCenter);
    layout->addWidget(titulo);
    for (const TPainel& p : paineis()) criaPainel(p, this);
    layout->addStretch();
    // The controls have no values until this first pass, so it must follow the creation of the
    // panels.
    atualiza();
}

// An empty result means that the field has no control on this side, and criaPainel then skips it.
QString TPainelProgramacao::nomeDe(const TCampo& c) const { return qtexto(m_lado == Lado::Editor ? c.nome : c.gemeo); }

// In the grid, column 0 holds the caption, 1 the control, 2 the unit and 3 the marker. Rows come
// from rowCount() at the moment of placing, so the table's order is the order on screen. An option
// of an outer group must stand in the table before the first option of its inner group, because
// the inner panel is put into the outer one, which has to exist by then.
void TPainelProgramacao::criaPainel(const TPainel& p, QWidget* conteudo) {
    auto* caixa = new QGroupBox(qtexto(p.legenda), conteudo);
    caixa->setObjectName(qtexto(m_lado == Lado::Editor ? p.editor : p.modulo));
    // Qt disables the children along with their box, so on the module side the controls stay
    // disabled even where the model reports them enabled.
    caixa->setEnabled(m_lado == Lado::Editor);
    conteudo->layout()->addWidget(caixa);
    auto* grade = new QGridLayout(caixa);
    QHash<Grupo, QWidget*> grupos;
    for (const TCampo& c : campos()) {
        if (c.painel != p.painel || nomeDe(c).isEmpty()) continue;
        // This also creates the field's marker label, so it has to run before the lookups in
        // m_marcadores below. On the module side that map stays empty and no marker is placed.
        QWidget* w = criaControle(c);
        if (c.tipo == Tipo::Opcao) {
            // The group box is made when its first option turns up; later options of the same
            // group find it in the map.
            if (!grupos.contains(c.grupo)) {
                const TGrupoDeOpcoes& g = grupoDeOpcoes(c.grupo);
                QWidget* pai = g.dentroDe == Grupo::Nenhum ? caixa : grupos.value(g.dentroDe);
                QWidget* grupo = criaGrupoDeOpcoes(c.grupo, pai);
                grupos.insert(c.grupo, grupo);
                if (pai == caixa)
                    grade->addWidget(grupo, grade->rowCount(), 0, 1, 4);
                else
                    pai->layout()->addWidget(grupo);
            }
            QWidget* grupo = grupos.value(c.grupo);
            auto* linha = new QHBoxLayout;
            w->setParent(grupo);
            linha->addWidget(w);
            if (m_marcadores.contains(qtexto(c.marcador))) linha->addWidget(m_marcadores.value(qtexto(c.marcador)));
            linha->addStretch();
            // The cast holds because criaGrupoDeOpcoes gives both kinds of group a QVBoxLayout.
            static_cast<QVBoxLayout*>(grupo->layout())->addLayout(linha);
            continue;
        }
        const int row = grade->rowCount();
        if (c.tipo == Tipo::Marcacao) {
            grade->addWidget(w, row, 0, 1, 2);
            if (m_marcadores.contains(qtexto(c.marcador)))
                grade->addWidget(m_marcadores.value(qtexto(c.marcador)), row, 3);
            if (qtexto(c.nome) == QLatin1String("chkModoDuplo") && m_lado == Lado::Editor) {
                auto* nota = new QLabel("* Modo duplo somente disponível para o módulo T-520 Orvel.", caixa);
                nota->setObjectName("lblModoDuplo");
                grade->addWidget(nota, row + 1, 0, 1, 4);
                // As a companion, the note is enabled and hidden together with its check box.
                m_companheiros[w] << nota;
            }
            continue;
        }
        // On the editor the line-failure time's caption is its check box, in the row above.
        const bool semLegenda = m_lado == Lado::Editor && qtexto(c.nome) == QLatin1String("edtFaltaLT");
        auto* legenda = new QLabel(semLegenda ? QString() : qtexto(c.legenda), caixa);
        // The name Label1 is how the main window finds this caption when it applies the language,
        // so it must stay on the editor's label.
        legenda->setObjectName(qtexto(c.nome) == QLatin1String("edtConta") && m_lado == Lado::Editor ? "Label1" : "");
        grade->addWidget(legenda, row, 0);
        grade->addWidget(w, row, 1);
        m_companheiros[w] << legenda;
        if (!c.unidade.empty()) {
            auto* unidade = new QLabel(qtexto(c.unidade), caixa);
            grade->addWidget(unidade, row, 2);
            m_companheiros[w] << unidade;
        }
    }
    if (const char* nota = notaDoPainel(p.painel); nota && m_lado == Lado::Editor) {
        auto* rotulo = new QLabel(nota, caixa);
        rotulo->setWordWrap(true);
        grade->addWidget(rotulo, grade->rowCount(), 0, 1, 4);
    }
    grade->setColumnStretch(1, 1);
}

// The suffix _mod keeps the group names of the two sides apart within the window. An inner panel
// has no frame or caption and is set off by a left margin of 20 pixels instead.
QWidget* TPainelProgramacao::criaGrupoDeOpcoes(Grupo grupo, QWidget* pai) {
    const TGrupoDeOpcoes& g = grupoDeOpcoes(grupo);
    QWidget* w = g.legenda ? new QGroupBox(QString::fromUtf8(g.legenda), pai) : new QWidget(pai);
    w->setObjectName(QString::fromUtf8(g.nome) + (m_lado == Lado::Modulo ? "_mod" : ""));
    auto* layout = new QVBoxLayout(w);
    if (!g.legenda) layout->setContentsMargins(20, 0, 0, 0);
    return w;
}

// The connected signals, textEdited, clicked and activated, come from the user's actions and not
// from setText, setChecked or setCurrentIndex, so showing the model's state does not write back
// into it. The lambdas hold the name by value because they outlive this call.
QWidget* TPainelProgramacao::criaControle(const TCampo& c) {
    const QString nome = nomeDe(c);
    QWidget* w = nullptr;
    switch (c.tipo) {
        case Tipo::Texto: {
            auto* edit = new QLineEdit(this);
            edit->setValidator(new TValidadorCampo(c.filtro, edit));
            connect(edit, &QLineEdit::textEdited, this,
                    [this, nome](const QString& t) { m_modelo.defineTexto(nome, t); });
            edit->installEventFilter(this);
            w = edit;
            break;
        }
        case Tipo::Opcao: {
            auto* botao = new QRadioButton(qtexto(c.legenda), this);
            // The model decides which options are marked. With auto-exclusion Qt would refuse to
            // uncheck the selected button, and atualizaControle could not show a group in which
            // nothing is marked.
            botao->setAutoExclusive(false);
            botao->setToolTip(qtexto(c.dica));
            connect(botao, &QRadioButton::clicked, this, [this, nome] { m_modelo.marca(nome); });
            w = botao;
            break;
        }
        case Tipo::Marcacao: {
            auto* caixa = new QCheckBox(qtexto(c.legenda), this);
            connect(caixa, &QCheckBox::clicked, this, [this, nome](bool v) { m_modelo.marca(nome, v); });
            w = caixa;
            break;
        }
        case Tipo::Lista: {
            auto* lista = new QComboBox(this);
            // The last character of the name selects the SIM: cmbOperadora2 gives 2, and a name
            // with any other ending gives 1. atualizaControle uses the same rule, so the two must
            // change together.
            const int sim = nome.endsWith('2') ? 2 : 1;
            const bool pais = nome.startsWith(QLatin1String("cmbPais"));
            if (pais) lista->addItems(paises());
            connect(lista, &QComboBox::activated, this, [this, sim, pais](int item) {
                if (pais)
                    m_modelo.cmbPais1Change(sim, item);
                else
                    m_modelo.cmbOperadora1Change(sim, item);
            });
            w = lista;
            break;
        }
    }
    w->setObjectName(nome);
    w->setToolTipDuration(kDicaMs);
    // The key is the editor's name even on the module side, where the widget itself carries the
    // twin's name.
    m_controles.insert(qtexto(c.nome), w);
    if (m_lado == Lado::Editor && !c.marcador.empty()) {
        auto* marcador = new QLabel(QStringLiteral("◄"), this);
        marcador->setObjectName(qtexto(c.marcador));
        marcador->setStyleSheet("color: red; font-weight: bold;");
        m_marcadores.insert(qtexto(c.marcador), marcador);
    }
    return w;
}

bool TPainelProgramacao::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::FocusIn) pinta(edit, kCorFoco);
    if (edit && event->type() == QEvent::FocusOut) {
        // The plain background goes on before the model is told, so that a red set by a refresh
        // during saiDoCampo is not painted over.
        pinta(edit, palette().color(QPalette::Base));
        m_modelo.saiDoCampo(edit->objectName());
    }
    // Returning false lets the edit handle the focus event itself as well.
    return false;
}

void TPainelProgramacao::atualiza() {
    for (const TCampo& c : campos())
        if (QWidget* w = m_controles.value(qtexto(c.nome))) atualizaControle(c, w);
    for (auto it = m_marcadores.cbegin(); it != m_marcadores.cend(); ++it)
        it.value()->setVisible(m_modelo.marcadorVisivel(it.key()));
}

void TPainelProgramacao::atualizaControle(const TCampo& c, QWidget* w) {
    const QString nome = nomeDe(c);
    // Nothing set below may reach the slots connected to the control.
    const QSignalBlocker bloqueio(w);
    w->setEnabled(m_modelo.habilitado(nome));
    w->setVisible(m_modelo.visivel(nome));
    for (QWidget* companheiro : m_companheiros.value(w)) {
        companheiro->setEnabled(w->isEnabled());
        // Visibility is taken from the model because isVisible() is false for every control until
        // the window is shown, and the first refresh runs in the constructor.
        companheiro->setVisible(m_modelo.visivel(nome));
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        const int tamanho = m_modelo.tamanho(nome);
        // The limit comes before the text, since QLineEdit cuts a text to the limit in force; an
        // old, shorter limit would truncate the new value.
        edit->setMaxLength(tamanho);
        edit->setToolTip(dicaComLimite(qtexto(c.dica), tamanho));
        // setText moves the cursor to the end, so an equal text is left alone and the user can go
        // on typing in the middle of a field.
        if (edit->text() != m_modelo.texto(nome)) edit->setText(m_modelo.texto(nome));
        // Red wins over the focus colour, and the focus colour over the plain background.
        if (m_lado == Lado::Editor)
            pinta(edit, m_modelo.vermelho(nome) ? QColor(Qt::red)
                        : edit->hasFocus()      ? kCorFoco
                                                : palette().color(QPalette::Base));
    } else if (auto* botao = qobject_cast<QAbstractButton*>(w)) {
        botao->setChecked(m_modelo.marcado(nome));
    } else if (auto* lista = qobject_cast<QComboBox*>(w)) {
        const int sim = nome.endsWith('2') ? 2 : 1;
        if (nome.startsWith(QLatin1String("cmbOperadora"))) {
            if (lista->count() != m_modelo.listaDeOperadoras(sim).size()) {
                lista->clear();
                lista->addItems(m_modelo.listaDeOperadoras(sim));
            }
            lista->setCurrentIndex(m_modelo.operadora(sim));
        } else {
            lista->setCurrentIndex(m_modelo.pais(sim));
        }
    }
}

}  // namespace t520
