/*
 * Keeps widgets and engine values in step, both ways. User actions reach the engine through
 * altera; the engine answers with valorMudou, and mostraValor then writes the stored value back
 * into the widget, even while the user is typing. When gates or widths change, aplicaPortoes
 * rebuilds visibility, lengths, list items and check boxes, then shows the value again. The
 * m_mostrando flag stops signals raised by showing a value from coming back as edits. A widget
 * must be entered in m_widgets before it can be shown or gated.
 */
#include "campos/gui/TLigadorCampos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSet>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "campos/FiltroTeclas.h"
#include "campos/Numeros.h"
#include "campos/TMotorCampos.h"
#include "campos/gui/TValidadorFiltro.h"

namespace campos {

namespace {

// Dynamic property that holds a check box's bit number. A box placed by a form must carry it
// before the group is bound, or it is not recognised and a new one is made.
const char* const kPropriedadeBit = "bit";

// The pair of speed buttons of a bit group, by their Tag (0 marks, 1 unmarks).
struct TBotaoMarcar {
    int tag;
    const char* nome;
    const char* texto;
};
constexpr TBotaoMarcar kBotoesMarcar[] = {
    {0, "btnMarcarTodos", "Marcar todos"},
    {1, "btnDesmarcarTodos", "Desmarcar todos"},
};

// Discards copy and paste in the digit-only edits.
class TBloqueiaCopiarColar : public QObject {
public:
    using QObject::QObject;
    // Qt sends ShortcutOverride ahead of the key press, so both are swallowed. Returning true
    // keeps the event from the edit; cut is refused too, since it also copies.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::ShortcutOverride) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (tecla->matches(QKeySequence::Paste) || tecla->matches(QKeySequence::Copy) ||
                tecla->matches(QKeySequence::Cut))
                return true;
        }
        return QObject::eventFilter(alvo, evento);
    }
};

// The search goes through nested children as well; check boxes without the bit property are left
// alone.
QList<QCheckBox*> Caixas(QGroupBox* grupo) {
    QList<QCheckBox*> caixas;
    for (QCheckBox* c : grupo->findChildren<QCheckBox*>())
        if (c->property(kPropriedadeBit).isValid()) caixas << c;
    return caixas;
}

template <typename W>
W* Exige(QWidget* widget, const QString& nome) {
    // The cast also gives null for a null widget, so that throws as well.
    auto* w = qobject_cast<W*>(widget);
    if (!w) throw std::invalid_argument(("widget errado para " + nome).toStdString());
    return w;
}

}  // namespace

// Both signals come from inside engine calls, so on one thread the widgets are already up to date
// when altera or carrega returns.
TLigadorCampos::TLigadorCampos(TMotorCampos& motor, QObject* parent) : QObject(parent), m_motor(motor) {
    connect(&m_motor, &TMotorCampos::valorMudou, this, &TLigadorCampos::mostraValor);
    connect(&m_motor, &TMotorCampos::portoesMudaram, this, qOverload<>(&TLigadorCampos::aplicaPortoes));
}

void TLigadorCampos::liga(const QString& nome, QWidget* widget) {
    const TCampo* campo = m_motor.campo(nome);
    if (!campo) throw std::invalid_argument(("campo desconhecido: " + nome).toStdString());
    switch (campo->widget) {
        case EWidget::Edit:
        case EWidget::IPv4: ligaEdit(nome, Exige<QLineEdit>(widget, nome)); break;
        case EWidget::Combo: ligaCombo(nome, Exige<QComboBox>(widget, nome)); break;
        case EWidget::GrupoBits: ligaGrupo(nome, Exige<QGroupBox>(widget, nome)); break;
        case EWidget::Caixa:
            // toggled also fires when mostraValor calls setChecked, hence the test of m_mostrando;
            // timeChanged below needs it for the same reason.
            connect(Exige<QCheckBox>(widget, nome), &QCheckBox::toggled, this, [this, nome](bool marcada) {
                if (!m_mostrando) m_motor.altera(nome, marcada ? 1 : 0);
            });
            break;
        case EWidget::Hora:
            connect(Exige<QTimeEdit>(widget, nome), &QTimeEdit::timeChanged, this, [this, nome](QTime hora) {
                if (!m_mostrando) m_motor.altera(nome, hora);
            });
            break;
        // A label sends nothing back, so only its type is checked.
        case EWidget::Rotulo: Exige<QLabel>(widget, nome); break;
        case EWidget::Grafico:
            // mostraBarras adds its bars to this layout, so one must exist before the first value
            // is shown.
            if (!widget->layout()) new QHBoxLayout(widget);
            break;
        default: throw std::invalid_argument(("campo sem widget: " + nome).toStdString());
    }
    // Must come before the next two calls, which find the widget by name. The map holds QPointers,
    // so a widget destroyed later reads as null and is skipped.
    m_widgets.insert(nome, widget);
    aplicaPortoes(nome);
    mostraValor(nome);
}

// The widget belongs to `pai`, and so does the unit list made beside a two-unit time. Only the
// main widget is returned; the unit list is reached by its object name.
QWidget* TLigadorCampos::cria(const QString& nome, QWidget* pai) {
    const TCampo* campo = m_motor.campo(nome);
    if (!campo) throw std::invalid_argument(("campo desconhecido: " + nome).toStdString());
    QWidget* widget = nullptr;
    switch (campo->widget) {
        case EWidget::Edit:
        case EWidget::IPv4: widget = new QLineEdit(pai); break;
        case EWidget::Combo: widget = new QComboBox(pai); break;
        case EWidget::GrupoBits: widget = new QGroupBox(pai); break;
        case EWidget::Caixa: widget = new QCheckBox(pai); break;
        case EWidget::Hora: widget = new QTimeEdit(pai); break;
        case EWidget::Rotulo: widget = new QLabel(pai); break;
        case EWidget::Grafico: widget = new QWidget(pai); break;
        default: throw std::invalid_argument(("campo sem widget: " + nome).toStdString());
    }
    widget->setObjectName(nome);
    if (auto* hora = qobject_cast<QTimeEdit*>(widget)) hora->setDisplayFormat(QStringLiteral("HH:mm"));
    // Bound before the unit list is made, so that ligaUnidade finds the edit registered and can
    // select the stored unit.
    liga(nome, widget);
    if (campo->codec == ECodec::Tempo && campo->comboUnidade) {
        auto* unidade = new QComboBox(pai);
        unidade->setObjectName(campo->repetido() ? QString::asprintf(campo->comboUnidade, m_motor.item(nome))
                                                 : QString(campo->comboUnidade));
        ligaUnidade(nome, unidade);
    }
    return widget;
}

void TLigadorCampos::ligaEdit(const QString& nome, QLineEdit* edit) {
    const TCampo* campo = m_motor.campo(nome);
    if (campo->widget == EWidget::IPv4) {
        // An address is sent whole, when Enter is pressed or the edit loses focus, not at each
        // key.
        connect(edit, &QLineEdit::editingFinished, this, [this, nome, edit] { m_motor.altera(nome, edit->text()); });
        return;
    }
    // The validator and the event filter are children of the edit and are destroyed with it.
    edit->setValidator(new TValidadorFiltro(campo->filtro, edit));
    if (!PermiteCopiarColar(campo->filtro)) {
        // The context menu offers copy and paste too, and the key filter does not cover it.
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->installEventFilter(new TBloqueiaCopiarColar(edit));
    }
    if (campo->codec == ECodec::Tempo) {
        // textEdited fires for user input but not for setText, so no test of m_mostrando is needed
        // here.
        connect(edit, &QLineEdit::textEdited, this, [this, nome](const QString& texto) {
            if (!texto.isEmpty()) alteraTempo(nome);
        });
        return;
    }
    const bool numero = campo->codec == ECodec::Numero;
    const bool vazioProprio = campo->vazio != nullptr;
    connect(edit, &QLineEdit::textEdited, this, [this, nome, numero, vazioProprio](const QString& texto) {
        // Writing 0 at once would make mostraValor put a "0" into the edit while the user is still
        // replacing the number.
        if (numero && texto.isEmpty() && !vazioProprio) return;  // written as 0 when the edit is left
        // An empty text goes as a string, not as a number, because altera recognises an emptied
        // edit by that type.
        m_motor.altera(nome, numero && !texto.isEmpty() ? QVariant(texto.toInt()) : QVariant(texto));
    });
    if (numero && !vazioProprio)
        connect(edit, &QLineEdit::editingFinished, this, [this, nome, edit] {
            if (edit->text().isEmpty()) m_motor.altera(nome, 0);
        });
}

void TLigadorCampos::ligaUnidade(const QString& nome, QComboBox* combo) {
    const TCampo* campo = m_motor.campo(nome);
    if (!campo || campo->codec != ECodec::Tempo) throw std::invalid_argument(("sem unidade: " + nome).toStdString());
    // The order matters: index 0 is the larger unit and index 1 the smaller, as alteraTempo and
    // mostraValor assume.
    for (const char* unidade : campo->unidades) combo->addItem(QString::fromUtf8(unidade));
    m_unidades.insert(nome, combo);
    // Changing the unit writes the value again in the new unit.
    connect(combo, &QComboBox::activated, this, [this, nome] { alteraTempo(nome); });
    mostraValor(nome);
}

// Joins the number and the unit into one value: "90" with index 1 gives {90, true}. Without a unit
// list the larger unit is taken. An empty edit writes nothing, so a change of unit then leaves the
// stored value as it was.
void TLigadorCampos::alteraTempo(const QString& nome) {
    auto* edit = qobject_cast<QLineEdit*>(widget(nome));
    const QComboBox* unidade = m_unidades.value(nome);
    if (!edit || edit->text().isEmpty()) return;
    m_motor.altera(
        nome, QVariant::fromValue(TTempoDuasUnidades{edit->text().toInt(), unidade && unidade->currentIndex() == 1}));
}

void TLigadorCampos::ligaCombo(const QString& nome, QComboBox* combo) {
    connect(combo, &QComboBox::activated, this, [this, nome](int indice) {
        // The index counts only the items now present, so the view is fetched at each choice. If
        // the second of three items is gated off, index 1 means the third, and its code is
        // written.
        const TVistaCampo vista = m_motor.vista(nome);
        if (indice >= 0 && indice < static_cast<int>(vista.itens.size()))
            m_motor.altera(nome, vista.itens[indice]->codigo);
    });
}

void TLigadorCampos::ligaGrupo(const QString& nome, QGroupBox* grupo) {
    const TCampo* campo = m_motor.campo(nome);
    if (!grupo->layout()) new QVBoxLayout(grupo);
    QSet<int> feitos;  // one box a bit, also for a bit with a caption under each gate
    for (const TBit& bit : campo->bits) {
        if (feitos.contains(bit.bit)) continue;
        feitos.insert(bit.bit);
        QCheckBox* caixa = nullptr;
        // A box already in the group for this bit is reused, keeping its place in the form.
        for (QCheckBox* c : Caixas(grupo))
            if (c->property(kPropriedadeBit).toInt() == bit.bit) caixa = c;
        if (!caixa) {
            caixa = new QCheckBox(QString::fromUtf8(bit.texto), grupo);
            caixa->setProperty(kPropriedadeBit, bit.bit);
            grupo->layout()->addWidget(caixa);
        }
        // clicked fires for the user and for click(), but not for setChecked, so showing a value
        // writes nothing.
        connect(caixa, &QCheckBox::clicked, this, [this, nome, b = bit.bit](bool marcado) {
            const int atual = m_motor.valor(nome).toInt();
            // Changes one bit of the engine's value and keeps the others, including those of
            // hidden boxes: from 5, ticking bit 1 gives 7 and unticking bit 0 gives 4.
            m_motor.altera(nome, marcado ? atual | (1 << b) : atual & ~(1 << b));
        });
    }
    if (campo->marcarTodos) ligaBotoesMarcar(nome, grupo);
}

// The group's pair of speed buttons: Tag 0 marks all, Tag 1 unmarks all.
void TLigadorCampos::ligaBotoesMarcar(const QString& nome, QGroupBox* grupo) {
    auto* barra = new QWidget(grupo);
    auto* linha = new QHBoxLayout(barra);
    linha->setContentsMargins(0, 0, 0, 0);
    for (const TBotaoMarcar& b : kBotoesMarcar) {
        auto* botao = new QToolButton(grupo);
        botao->setObjectName(QString::fromUtf8(b.nome));
        botao->setText(QString::fromUtf8(b.texto));
        botao->setProperty("Tag", b.tag);
        connect(botao, &QToolButton::clicked, this, [this, nome, marcar = b.tag == 0] { marcaTodos(nome, marcar); });
        linha->addWidget(botao);
    }
    linha->addStretch();
    grupo->layout()->addWidget(barra);
}

void TLigadorCampos::marcaTodos(const QString& nomeGrupo, bool marcar) {
    auto* grupo = qobject_cast<QGroupBox*>(widget(nomeGrupo));
    if (!grupo) return;
    // click() flips a box, so only those in the wrong state are clicked. Marking bits 0 to 2 from
    // 0 stores 1, 3 and 7, running the field's rule each time. isVisibleTo(grupo) looks no higher
    // than the group, so this also works while the group's page is hidden.
    for (QCheckBox* caixa : Caixas(grupo))
        if (caixa->isEnabled() && caixa->isVisibleTo(grupo) && caixa->isChecked() != marcar) caixa->click();
}

void TLigadorCampos::mostraValor(const QString& nome) {
    QWidget* w = widget(nome);
    if (!w) return;
    m_mostrando = true;
    const QVariant valor = m_motor.valor(nome);
    if (QComboBox* unidade = m_unidades.value(nome); unidade && valor.isValid())
        unidade->setCurrentIndex(valor.value<TTempoDuasUnidades>().unidadeMenor ? 1 : 0);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Set only when different, because setText moves the cursor to the end and this runs after
        // each accepted key.
        if (edit->text() != m_motor.texto(nome)) edit->setText(m_motor.texto(nome));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // With no matching item the index is -1 and the list shows nothing selected.
        combo->setCurrentIndex(IndiceDoCodigo(m_motor.vista(nome), valor));
    } else if (auto* grupo = qobject_cast<QGroupBox*>(w)) {
        for (QCheckBox* caixa : Caixas(grupo))
            caixa->setChecked(valor.toInt() & (1 << caixa->property(kPropriedadeBit).toInt()));
    } else if (auto* caixa = qobject_cast<QCheckBox*>(w)) {
        caixa->setChecked(valor.toInt() != 0);
    } else if (auto* hora = qobject_cast<QTimeEdit*>(w)) {
        hora->setTime(valor.toTime());
    } else if (auto* rotulo = qobject_cast<QLabel*>(w)) {
        rotulo->setText(m_motor.texto(nome));
    } else if (m_motor.campo(nome)->widget == EWidget::Grafico) {
        mostraBarras(w, valor.value<QList<int>>());
    }
    m_mostrando = false;
}

// Bars are added as needed and never removed: after eight values, a list of six leaves bars 7 and
// 8 at 0.
void TLigadorCampos::mostraBarras(QWidget* grafico, const QList<int>& valores) {
    QList<QProgressBar*> barras = grafico->findChildren<QProgressBar*>();
    while (barras.size() < valores.size()) {
        auto* barra = new QProgressBar(grafico);
        barra->setOrientation(Qt::Vertical);
        barra->setRange(0, 255);
        barra->setFormat(QString::number(barras.size() + 1));
        grafico->layout()->addWidget(barra);
        barras << barra;
    }
    for (int i = 0; i < barras.size(); ++i) barras[i]->setValue(i < valores.size() ? valores[i] : 0);
}

void TLigadorCampos::aplicaPortoes() {
    for (auto i = m_widgets.cbegin(); i != m_widgets.cend(); ++i) aplicaPortoes(i.key());
}

void TLigadorCampos::aplicaPortoes(const QString& nome) {
    QWidget* w = widget(nome);
    if (!w) return;
    w->setHidden(!m_motor.presente(nome));
    const TVistaCampo vista = m_motor.vista(nome);
    // A width of 0 means the row sets none, and the edit keeps its present limit.
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && vista.largura > 0) edit->setMaxLength(vista.largura);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        m_mostrando = true;
        // Refilling loses the selection; mostraValor at the end finds it again from the stored
        // code, which may now have another index.
        combo->clear();
        for (const TItem* item : vista.itens) combo->addItem(QString::fromUtf8(item->texto));
        m_mostrando = false;
    }
    if (auto* grupo = qobject_cast<QGroupBox*>(w))
        for (QCheckBox* caixa : Caixas(grupo)) {
            const int bit = caixa->property(kPropriedadeBit).toInt();
            const auto presente =
                std::find_if(vista.bits.begin(), vista.bits.end(), [bit](const TBit* b) { return b->bit == bit; });
            // Hiding a box leaves its bit in the value unchanged.
            caixa->setHidden(presente == vista.bits.end());
            // The caption of the bit's row in force.
            if (presente != vista.bits.end()) caixa->setText(QString::fromUtf8((*presente)->texto));
        }
    mostraValor(nome);
}

}  // namespace campos
