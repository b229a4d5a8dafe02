/*
 * Fills a form from a TDadosEdicao, keeps the keep-alive intervals in step with the limits while
 * the manual box is off, and reads the form back for saving. The controls hold the only copy of
 * the values being edited: mostra writes them and Dados reads them. The flag m_mostrando is true
 * while the user may edit and false while the code itself sets values, which keeps the change
 * handler from running on the code's own changes.
 */
#include "console/gui/TfrmInfo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace console {

namespace {

QSpinBox* Minutos(int minimo, QWidget* pai) {
    auto* s = new QSpinBox(pai);
    // The range also limits setValue: with a minimum of 2, a stored 1 is shown as 2 and a stored
    // 45 as 30, and Dados then returns the limited value.
    s->setRange(minimo, 30);
    s->setKeyboardTracking(false);
    s->findChild<QLineEdit*>()->setReadOnly(true);  // arrows only
    return s;
}

}  // namespace

TfrmInfo::TfrmInfo(TEdicaoDispositivo& edicao, TDispositivoComandado dispositivo, const TDadosEdicao& dados,
                   QWidget* parent)
    : QDialog(parent), m_edicao(edicao), m_dispositivo(std::move(dispositivo)) {
    setWindowTitle(TEdicaoDispositivo::TituloPadrao);
    auto* form = new QFormLayout(this);
    edtNome = new QLineEdit(this);
    edtNome->setMaxLength(50);
    edtTelefone = new QLineEdit(this);
    edtTelefone->setMaxLength(20);
    rbLiberado = new QRadioButton("Liberado", this);
    rbBloqueado = new QRadioButton("Bloqueado", this);
    auto* situacao = new QHBoxLayout;
    situacao->addWidget(rbLiberado);
    situacao->addWidget(rbBloqueado);
    situacao->addStretch();
    seTempoFalhaKeepAlive = Minutos(2, this);
    seTempoFalhaKeepAliveETHEDefault = Minutos(2, this);
    cbbTempoDesconecDisp = new QComboBox(this);
    cbbTempoDesconecDisp->addItems({"1", "2"});
    chkIntervaloKeepAliveIndividual = new QCheckBox("Habilita ajuste de Keep Alive Manual", this);
    IntervaloKeepAliveGPRSManualIndividual = Minutos(1, this);
    IntervaloKeepAliveEthernetManualIndividual = Minutos(1, this);

    form->addRow("Nome do cliente:", edtNome);
    form->addRow("Telefone:", edtTelefone);
    form->addRow(QString::fromUtf8("Situação:"), situacao);
    form->addRow("Limite de tempo padrão para gerar evento de keep alive via GPRS (minutos):", seTempoFalhaKeepAlive);
    form->addRow("Limite de tempo padrão para gerar evento de keep alive via Ethernet (minutos):",
                 seTempoFalhaKeepAliveETHEDefault);
    form->addRow("Limite de tempo padrão para desconectar cliente após ocorrer falha de keep alive (minutos)",
                 cbbTempoDesconecDisp);
    form->addRow(chkIntervaloKeepAliveIndividual);
    form->addRow("Intervalo de keep alive via GPRS(minutos):", IntervaloKeepAliveGPRSManualIndividual);
    form->addRow("Intervalo de keep alive via Ethernet(minutos): ", IntervaloKeepAliveEthernetManualIndividual);

    auto* botoes = new QDialogButtonBox(this);
    QPushButton* btnGravar = botoes->addButton("Gravar", QDialogButtonBox::AcceptRole);
    botoes->addButton("Cancelar", QDialogButtonBox::RejectRole);
    btnGravar->setDefault(true);
    form->addRow(botoes);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmInfo::btnGravarClick);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    for (QSpinBox* s : {seTempoFalhaKeepAlive, seTempoFalhaKeepAliveETHEDefault, IntervaloKeepAliveGPRSManualIndividual,
                        IntervaloKeepAliveEthernetManualIndividual})
        connect(s, &QSpinBox::valueChanged, this, &TfrmInfo::seTempoFalhaKeepAliveChange);
    connect(chkIntervaloKeepAliveIndividual, &QCheckBox::toggled, this, &TfrmInfo::seTempoFalhaKeepAliveChange);
    // The handlers are already connected here, but m_mostrando is still false, so filling the form
    // recalculates nothing and the stored intervals appear as given.
    mostra(dados);
    setFixedSize(sizeHint());
}

// A pending device shows neither situation; both buttons can then stay
// unchosen.
void TfrmInfo::mostra(const TDadosEdicao& d) {
    m_mostrando = false;
    edtNome->setText(d.nome);
    edtTelefone->setText(d.telefone);
    // An exclusive radio button that is checked cannot be unchecked by setChecked(false), so
    // exclusivity is lifted while both are set and put back for the user's clicks.
    rbLiberado->setAutoExclusive(false);
    rbBloqueado->setAutoExclusive(false);
    rbLiberado->setChecked(d.situacao == TSituacaoEscolhida::Liberado);
    rbBloqueado->setChecked(d.situacao == TSituacaoEscolhida::Bloqueado);
    rbLiberado->setAutoExclusive(true);
    rbBloqueado->setAutoExclusive(true);
    seTempoFalhaKeepAlive->setValue(d.timeoutKeepAliveGprs);
    seTempoFalhaKeepAliveETHEDefault->setValue(d.timeoutKeepAliveEthernet);
    // The list holds "1" and "2", so the index is the number of minutes less one: 2 minutes
    // selects index 1, and Dados turns its text back into 2.
    cbbTempoDesconecDisp->setCurrentIndex(d.timeoutDesconectar - 1);
    chkIntervaloKeepAliveIndividual->setChecked(d.keepAliveManual);
    IntervaloKeepAliveGPRSManualIndividual->setValue(d.intervaloKeepAliveGprs);
    IntervaloKeepAliveEthernetManualIndividual->setValue(d.intervaloKeepAliveEth);
    m_mostrando = true;
}

TDadosEdicao TfrmInfo::Dados() const {
    TDadosEdicao d;
    d.nome = edtNome->text();
    d.telefone = edtTelefone->text();
    d.situacao = rbLiberado->isChecked()    ? TSituacaoEscolhida::Liberado
                 : rbBloqueado->isChecked() ? TSituacaoEscolhida::Bloqueado
                                            : TSituacaoEscolhida::Nenhuma;
    d.timeoutKeepAliveGprs = seTempoFalhaKeepAlive->value();
    d.timeoutKeepAliveEthernet = seTempoFalhaKeepAliveETHEDefault->value();
    d.timeoutDesconectar = cbbTempoDesconecDisp->currentText().toInt();
    d.keepAliveManual = chkIntervaloKeepAliveIndividual->isChecked();
    d.intervaloKeepAliveGprs = IntervaloKeepAliveGPRSManualIndividual->value();
    d.intervaloKeepAliveEth = IntervaloKeepAliveEthernetManualIndividual->value();
    return d;
}

void TfrmInfo::seTempoFalhaKeepAliveChange() {
    // Four spin boxes and the check box lead here. With the manual box on, the user's intervals
    // stand; with it off, AjustaIntervalos works them out again, so even an interval the user has
    // just stepped is replaced.
    if (!m_mostrando || chkIntervaloKeepAliveIndividual->isChecked()) return;
    TDadosEdicao d = Dados();
    d.AjustaIntervalos();
    // setValue emits valueChanged, which would enter this method again for each box; the cleared
    // flag makes those calls return at once.
    m_mostrando = false;
    IntervaloKeepAliveGPRSManualIndividual->setValue(d.intervaloKeepAliveGprs);
    IntervaloKeepAliveEthernetManualIndividual->setValue(d.intervaloKeepAliveEth);
    m_mostrando = true;
}

void TfrmInfo::btnGravarClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(TEdicaoDispositivo::TituloAguarde);
    // The device is the one given when the dialog was made, whatever row the grid has selected by
    // now. The dialog accepts after this call whatever its outcome, so OK means that the button
    // was pressed, not that the data were stored.
    m_edicao.Grava(m_dispositivo, Dados());  // a failure was shown
    setWindowTitle(TEdicaoDispositivo::TituloPadrao);
    QApplication::restoreOverrideCursor();
    accept();
}

}  // namespace console
