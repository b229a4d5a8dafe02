/*
 * Lets the user edit the stored settings in a dialog that can be opened again and again. FormShow
 * must run before each exec, because the constructor leaves the controls without values.
 * Confirming reads the settings afresh, replaces the values edited here, writes them and then
 * closes the dialog; cancelling writes nothing.
 */
#include "moduleprogrammer/gui/TfrmConfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "moduleprogrammer/ListaPortasSeriais.h"
#include "widgets/CaixaMensagem.h"

namespace t520 {

namespace {
const QString kPerguntaIdioma = QStringLiteral(
    "Configurações referente ao idioma foram alteradas!\nPara que essa alteração entre em vigor reinicie o "
    "programa!\nO software pode ser fechado?");
}

TfrmConfig::TfrmConfig(QString pasta, QWidget* parent)
    : QDialog(parent),
      m_pasta(std::move(pasta)),
      lblPortaSerial(new QLabel("Selecionar Porta Serial:")),
      cbbPortaSerial(new QComboBox),
      CheckBox1(new QCheckBox("Receber toda programação após enviar toda programação")),
      rbPortugues(new QRadioButton("Português")),
      rbEspanhol(new QRadioButton("Espanhõl")) {
    setObjectName("TfrmConfig");
    setWindowTitle("Configurações");
    lblPortaSerial->setObjectName("lblPortaSerial");
    cbbPortaSerial->setObjectName("cbbPortaSerial");
    CheckBox1->setObjectName("CheckBox1");
    rbPortugues->setObjectName("rbPortugues");
    rbEspanhol->setObjectName("rbEspanhol");

    auto* comunicacao = new QGroupBox("Comunicação");
    auto* linhaPorta = new QHBoxLayout(comunicacao);
    linhaPorta->addWidget(lblPortaSerial);
    linhaPorta->addWidget(cbbPortaSerial, 1);
    auto* geral = new QGroupBox("Geral");
    (new QVBoxLayout(geral))->addWidget(CheckBox1);
    auto* idioma = new QGroupBox("Idioma");
    idioma->setObjectName("RadioGroup1");
    auto* idiomas = new QVBoxLayout(idioma);
    idiomas->addWidget(rbPortugues);
    idiomas->addWidget(rbEspanhol);
    // The hidden buttons still carry the language: FormShow checks one of them and Button1Click
    // reads the choice back from them.
    idioma->setVisible(false);

    auto* botoes = new QDialogButtonBox;
    QPushButton* ok = botoes->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("Button1");
    ok->setDefault(true);
    botoes->addButton("Cancelar", QDialogButtonBox::RejectRole)->setObjectName("Button2");
    // OK goes to Button1Click, which calls accept() itself once the settings have been handled.
    connect(ok, &QPushButton::clicked, this, &TfrmConfig::Button1Click);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(comunicacao);
    layout->addWidget(geral);
    layout->addWidget(idioma);
    layout->addWidget(botoes);
}

void TfrmConfig::ListaPortasSeriais() {
    // Override cursors are stacked, so this one needs its restore at the end, or the wait cursor
    // would stay.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cbbPortaSerial->clear();
    cbbPortaSerial->addItems(listaPortasSeriais(mapaDePortasDoPrograma(m_pasta)));
    QApplication::restoreOverrideCursor();
}

void TfrmConfig::FormShow(bool conectado) {
    const TConfiguracaoProg config = TConfiguracaoProg::le(m_pasta);
    ListaPortasSeriais();
    // The list must be filled first, because filling it resets the selection. A stored port that
    // is not in the list makes findText return -1, which leaves the box without a selection.
    cbbPortaSerial->setCurrentIndex(cbbPortaSerial->findText(QStringLiteral("COM %1").arg(config.numeroDaPorta())));
    CheckBox1->setChecked(config.ReceberProg);
    (config.espanhol() ? rbEspanhol : rbPortugues)->setChecked(true);
    lblPortaSerial->setEnabled(!conectado);
    cbbPortaSerial->setEnabled(!conectado);
}

void TfrmConfig::Button1Click() {
    // Starting from the stored settings keeps the values that this dialog does not edit.
    TConfiguracaoProg config = TConfiguracaoProg::le(m_pasta);
    const QString antigo = config.Idioma;
    // The first four characters are the prefix "COM ", so "COM 3" is stored as "3"; without a
    // selection the port is stored empty.
    config.ComPort = cbbPortaSerial->currentIndex() < 0 ? QString() : cbbPortaSerial->currentText().mid(4);
    config.ReceberProg = CheckBox1->isChecked();
    config.Idioma = rbPortugues->isChecked() ? TConfiguracaoProg::kPortugues : TConfiguracaoProg::kEspanhol;
    try {
        // A failed write is reported in a message box, and the dialog goes on to close.
        config.grava(m_pasta);
    } catch (const std::runtime_error& e) {
        widgets::CaixaMensagem(QMessageBox::Warning, QString::fromStdString(e.what()), QMessageBox::Ok, QMessageBox::Ok,
                               this);
    }
    // The user is asked only if perguntaReinicio holds for the old and new language. The signal
    // goes out while the dialog is still open; accept() follows it.
    if (perguntaReinicio(antigo, config.Idioma) && widgets::PerguntaSimNao(kPerguntaIdioma, this))
        emit encerrarPrograma();
    accept();
}

}  // namespace t520
