/*
 * Drives the modal wait window: MostraAguarde resets the cancel flag and prepares text and bars,
 * then shows it without blocking. Both the user's cancel and the program's closes end in
 * FechaPeloPrograma, the one place that hides the window and emits Fechada.
 */
#include "link/gui/TfrmStatus.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace enlace {

TfrmStatus::TfrmStatus(const QString& titulo, QWidget* parent) : QDialog(parent) {
    setWindowTitle(titulo);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setModal(true);
    img1.setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    img1.installEventFilter(this);
    Label3.setWordWrap(true);
    Label3.setMinimumWidth(320);
    JvWaitingGradient1.setRange(0, 0);  // the animated bar
    JvWaitingGradient1.setTextVisible(false);
    btnFechar.setText(QStringLiteral("Cancelar"));
    connect(&btnFechar, &QPushButton::clicked, this, &TfrmStatus::reject);

    auto* topo = new QHBoxLayout;
    topo->addWidget(&img1);
    topo->addWidget(&Label3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(&Gauge1);
    layout->addWidget(&JvWaitingGradient1);
    layout->addWidget(&btnFechar, 0, Qt::AlignRight);
}

void TfrmStatus::MostraAguarde(const TAguarde& aguarde, int entradasLista) {
    m_cancelado = false;
    Label3.setText(aguarde.texto);
    // With neither maximum kind the gauge keeps the range of the previous command.
    if (aguarde.maximo == TMaximoGauge::Fixo) Gauge1.setRange(0, aguarde.valorMaximo);
    if (aguarde.maximo == TMaximoGauge::ListaAprender) Gauge1.setRange(0, entradasLista);
    if (aguarde.mostrador != TMostrador::Inalterado) {
        const bool gauge = aguarde.mostrador == TMostrador::Gauge;
        Gauge1.setVisible(gauge);
        JvWaitingGradient1.setVisible(!gauge);
    }
    // Set after the range, so that the new bar starts empty whatever the last transfer left.
    Gauge1.setValue(0);
    show();
    raise();
}

void TfrmStatus::FechaPeloPrograma() {
    // Already hidden means already announced, so a second close emits no second Fechada.
    if (!isVisible()) return;
    hide();
    emit Fechada();
}

void TfrmStatus::FechaCancelado() {
    m_cancelado = true;
    FechaPeloPrograma();
}

void TfrmStatus::reject() {
    // Set before the signal, so a slot that asks Cancelado() sees true; a slot may also close the
    // window itself.
    m_cancelado = true;
    emit Cancelar();
    FechaPeloPrograma();
}

bool TfrmStatus::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == &img1 && evento->type() == QEvent::MouseButtonDblClick) emit MostraDepuracao();
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace enlace
