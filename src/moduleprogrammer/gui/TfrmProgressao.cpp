/*
 * Shows a transfer's progress as the protocol reports it. Each progress signal runs atualiza(),
 * which refreshes the widgets and opens or closes the window; a close from the user reaches
 * closeEvent() and cancels the transfer.
 */
#include "moduleprogrammer/gui/TfrmProgressao.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "moduleprogrammer/TProtocoloModulo.h"

namespace t520 {

TfrmProgressao::TfrmProgressao(TProtocoloModulo& protocolo, QWidget* parent)
    : QDialog(parent), m_protocolo(protocolo), lblGauge(new QLabel(this)), Gauge1(new QProgressBar(this)) {
    setObjectName("TfrmProgressao");
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    lblGauge->setObjectName("lblGauge");
    Gauge1->setObjectName("Gauge1");
    auto* cancelar = new QPushButton("Cancelar", this);
    cancelar->setObjectName("Button1");
    layout->addWidget(lblGauge);
    layout->addWidget(Gauge1);
    layout->addWidget(cancelar, 0, Qt::AlignHCenter);
    connect(cancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(&m_protocolo, &TProtocoloModulo::progressoMudou, this, &TfrmProgressao::atualiza);
}

void TfrmProgressao::atualiza() {
    const TProgresso& p = m_protocolo.progresso();
    setWindowTitle(p.legenda);
    lblGauge->setText(p.rotulo);
    Gauge1->setMaximum(p.maximo);
    // QProgressBar ignores a value outside its range, so position 12 of 10 is shown as 10 instead
    // of leaving the bar where it stood.
    Gauge1->setValue(std::min(p.posicao, p.maximo));
    if (p.visivel && !isVisible()) show();
    if (!p.visivel && isVisible()) {
        // close() calls closeEvent() before it returns; without the flag around it, hiding the
        // window would cancel through the protocol.
        m_fechandoPeloEnlace = true;
        close();
        m_fechandoPeloEnlace = false;
    }
}

// Closed by the user, the transfer stops.
void TfrmProgressao::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!m_fechandoPeloEnlace) m_protocolo.cancela();
}

}  // namespace t520
