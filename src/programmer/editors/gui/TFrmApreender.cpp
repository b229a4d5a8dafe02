/*
 * Builds and runs the learn dialog for one kind of wireless device, with kFormularios and
 * TipoSemFio supplying what differs between kinds. The caller runs Prepara to fill the fields for
 * a new device or a change; OK then gathers them with Entrada and passes them to m_semFio, whose
 * answer decides whether the dialog closes. Choices travel as list indexes, not as texts, so the
 * order of the lists is part of the data. Whichever way the dialog closes, done() resets it and
 * tells m_semFio.
 */
#include "programmer/editors/gui/TFrmApreender.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "programmer/editors/TSemFioZentra32.h"
#include "programmer/editors/TiposSemFio.h"
#include "widgets/TBalao.h"

namespace programador {

using enlace::TTipoDispositivo;

namespace {

constexpr int kBalaoMs = 1000;

// The widgets' names and the choice list of each kind.
struct TFormulario {
    TTipoDispositivo tipo;
    const char* serie;
    const char* escolha;
    const char* rotulo;
};
constexpr TFormulario kFormularios[] = {
    {TTipoDispositivo::Sensor, "edtNumSerieSensor", "cbbZonaSensor", "Zona:"},
    {TTipoDispositivo::Controle, "edtNum_Controle", "cbbNumeroDeUsuario", "Usuário:"},
    {TTipoDispositivo::Teclado, "edtSerialDoTeclado", "cbbEnderecoDoTeclado", "Endereço:"},
};

const TFormulario& Formulario(TTipoDispositivo tipo) {
    for (const TFormulario& f : kFormularios)
        if (f.tipo == tipo) return f;
    // A kind missing from the table falls back to the sensor row, so the reference is valid for
    // any value.
    return kFormularios[0];
}

// The choice list after its first item.
QStringList Escolhas(TTipoDispositivo tipo) {
    QStringList itens;
    switch (tipo) {
        case TTipoDispositivo::Sensor:
            for (int z = 1; z <= 32; ++z) itens << QString("Zona %1").arg(z, 2, 10, QChar('0'));
            break;
        case TTipoDispositivo::Controle:
            itens << QString::fromUtf8("Usuário Mestre");
            for (int u = 1; u <= 31; ++u) itens << QString::fromUtf8("Usuário %1").arg(u, 2, 10, QChar('0'));
            break;
        case TTipoDispositivo::Teclado:
            for (int e = 1; e <= 4; ++e) itens << QString::fromUtf8("Endereço %1").arg(e);
            break;
    }
    return itens;
}

// A key's function is stored as its index here, so reordering or inserting entries changes the
// meaning of entries already kept.
const char* const kFuncoesTecla[] = {
    "Armar e desarmar partição A", "Armar e desarmar partição B",
    "Armar e desarmar partição C", "Armar e desarmar partição D",
    "Armar e desarmar total",      "Acionar e desacionar PGM 1",
    "Acionar e desacionar PGM 2",  "Acionar e desacionar PGM 3",
    "Acionar e desacionar PGM 4",  "Acionar Pânico",
};

}  // namespace

TFrmApreender::TFrmApreender(TSemFioZentra32& semFio, TTipoDispositivo tipo, QWidget* parent)
    : QDialog(parent), m_semFio(semFio), m_tipo(tipo), m_serie(new QLineEdit(this)), m_escolha(new QComboBox(this)) {
    const TFormulario& f = Formulario(tipo);
    setWindowTitle(QString::fromUtf8(TipoSemFio(tipo).legendaDialogo));
    m_serie->setObjectName(f.serie);
    m_serie->setMaxLength(kDigitosSerie);
    // The pattern keeps out non-digits but accepts an empty or short serial, so judging the length
    // is left to Confirma.
    m_serie->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_serie));
    m_escolha->setObjectName(f.escolha);
    m_escolha->addItem(QString::fromUtf8(TipoSemFio(tipo).semEscolha));
    m_escolha->addItems(Escolhas(tipo));

    auto* campos = new QFormLayout;
    campos->addRow(QString::fromUtf8("Número serial:"), m_serie);
    campos->addRow(QString::fromUtf8(f.rotulo), m_escolha);
    // For the other kinds the m_teclas pointers stay null, which is why Prepara and Entrada test
    // each one.
    if (tipo == TTipoDispositivo::Controle)
        for (int i = 0; i < 4; ++i) {
            m_teclas[i] = new QComboBox(this);
            m_teclas[i]->setObjectName(QString("cbbTecla%1Controle").arg(i + 1));
            for (const char* funcao : kFuncoesTecla) m_teclas[i]->addItem(QString::fromUtf8(funcao));
            campos->addRow(QString("Tecla %1:").arg(i + 1), m_teclas[i]);
        }

    auto* botoes = new QDialogButtonBox(this);
    botoes->addButton("OK", QDialogButtonBox::AcceptRole)->setObjectName("btnOK");
    botoes->addButton("Cancelar", QDialogButtonBox::RejectRole)->setObjectName("btnCancelar");
    connect(botoes, &QDialogButtonBox::accepted, this, &TFrmApreender::ok);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(botoes);
    setMinimumWidth(360);
}

void TFrmApreender::Prepara(const std::optional<TEntradaAprender>& alterar) {
    const TEntradaAprender entrada = alterar.value_or(TEntradaAprender{});
    m_serie->setText(entrada.serie);
    // In a change the serial is shown but locked; only the choice and the keys can be edited.
    m_serie->setEnabled(!alterar);
    // Indexes outside the list are pulled to its ends: in the sensor list of 33 items, 40 becomes
    // 32 and -1 becomes 0.
    m_escolha->setCurrentIndex(std::clamp(entrada.item, 0, m_escolha->count() - 1));
    for (int i = 0; i < 4; ++i)
        if (m_teclas[i]) m_teclas[i]->setCurrentIndex(std::clamp(entrada.teclas[i], 0, m_teclas[i]->count() - 1));
    if (!alterar) m_serie->setFocus();
}

TEntradaAprender TFrmApreender::Entrada() const {
    TEntradaAprender e{m_serie->text(), m_escolha->currentIndex()};
    for (int i = 0; i < 4; ++i)
        if (m_teclas[i]) e.teclas[i] = m_teclas[i]->currentIndex();
    return e;
}

void TFrmApreender::ok() {
    const auto confirmacao = m_semFio.Confirma(m_tipo, Entrada());
    if (confirmacao.recusa) {
        // The cast gives both arms of the conditional a common pointer type.
        QWidget* alvo = confirmacao.recusa->campo == TCampoAprender::Serie ? static_cast<QWidget*>(m_serie) : m_escolha;
        widgets::TBalao::DaJanela(alvo).mostra(alvo, windowTitle(), confirmacao.recusa->texto, kBalaoMs);
        return;
    }
    // With any other outcome the dialog stays open and keeps what was typed.
    if (confirmacao.desfecho == TSemFioZentra32::TDesfechoDialogo::Fecha) accept();
}

// Accepting, rejecting and closing the window all pass through here, so the cleanup cannot be
// bypassed. The key lists keep their selection until Prepara sets them again.
void TFrmApreender::done(int resultado) {
    m_serie->clear();
    m_serie->setEnabled(true);
    m_escolha->setCurrentIndex(0);
    m_semFio.DialogoFechado(m_tipo);
    // The base call comes last and emits the dialog's closing signals, so their handlers find the
    // serial and the choice already cleared and cannot read the entry from the fields.
    QDialog::done(resultado);
}

}  // namespace programador
