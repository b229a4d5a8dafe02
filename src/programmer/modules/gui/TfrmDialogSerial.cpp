/*
 * Wires one set of widgets to m_escolha, which is built on the cable port. Picking an entry hands
 * its text to escolhe and enables "Ok"; "Ok" runs confirma, which passes on m_velocidade and
 * closes the dialog only on success. When there is nothing to pick, mostraAviso turns the same
 * widgets into a notice.
 */
#include "programmer/modules/gui/TfrmDialogSerial.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/CaixaMensagem.h"

namespace programador {

TfrmDialogSerial::TfrmDialogSerial(IPortaCabo& porta, int velocidade, const QStringList& portas, QWidget* pai)
    : QDialog(pai), m_escolha(porta), m_velocidade(velocidade) {
    setWindowTitle(QApplication::applicationName());
    setStyleSheet(
        QStringLiteral("QDialog { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 silver, "
                       "stop:1 white); } QLabel#Label2, QLabel#Label3 { color: navy; font-weight: bold; }"));
    m_titulo = new QLabel(QStringLiteral("Selecione a porta de comunicação."), this);
    m_titulo->setObjectName(QStringLiteral("Label2"));
    m_titulo->setWordWrap(true);
    m_dica = new QLabel(QStringLiteral("Selecione uma nova porta e tente novamente."), this);
    m_dica->setObjectName(QStringLiteral("Label3"));
    m_dica->setWordWrap(true);
    m_dica->hide();
    m_rotulo = new QLabel(QStringLiteral("Porta:"), this);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("cmbPortaSerial"));
    m_combo->addItems(TEscolhaPortaSerial::Entradas(portas));
    // Filling an empty combo box selects its first entry; clearing that keeps the dialog from
    // showing a port that escolhe never received.
    m_combo->setCurrentIndex(-1);

    auto* botoes = new QDialogButtonBox(this);
    m_ok = botoes->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)->setObjectName("btnCancelar");

    auto* linha = new QHBoxLayout;
    linha->addWidget(m_rotulo);
    linha->addWidget(m_combo, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titulo);
    layout->addWidget(m_dica);
    layout->addLayout(linha);
    layout->addWidget(botoes);
    // Ties the window to the layout's size hint, so it resizes by itself when mostraAviso shows
    // the hint and hides the list.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (const auto motivo = TEscolhaPortaSerial::MotivoSemPortas(portas)) mostraAviso(motivo->titulo, motivo->dica);

    // activated fires only on a user's pick, even of the entry already selected, so "Ok" is
    // enabled only after escolhe has run.
    connect(m_combo, &QComboBox::activated, this, [this](int i) {
        m_escolha.escolhe(m_combo->itemText(i));
        m_ok->setEnabled(true);
    });
    connect(botoes, &QDialogButtonBox::accepted, this, &TfrmDialogSerial::confirma);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Leaves the buttons as they are: with the list hidden before any pick, "Ok" stays disabled and
// "Cancelar" closes the notice.
void TfrmDialogSerial::mostraAviso(const QString& titulo, const QString& dica) {
    m_titulo->setText(titulo);
    m_titulo->setStyleSheet(QStringLiteral("color: red;"));
    m_dica->setText(dica);
    m_dica->show();
    m_rotulo->hide();
    m_combo->hide();
}

// A failure leaves the pick and "Ok" as they were, so the same port can also be tried again.
void TfrmDialogSerial::confirma() {
    if (m_escolha.confirma(m_velocidade))
        accept();
    else
        widgets::MensagemErro(TEscolhaPortaSerial::kErroAbertura, this);
}

}  // namespace programador
