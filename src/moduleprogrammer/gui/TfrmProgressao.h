#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace t520 {

class TProtocoloModulo;

// The progress window of a transfer: it follows the link's progress and, when
// the user closes it ("Cancelar" or the close box), stops the transfer. While
// it shows, the main window takes no input.
class TfrmProgressao : public QDialog {
    Q_OBJECT
public:
    TfrmProgressao(TProtocoloModulo& protocolo, QWidget* parent);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void atualiza();

    TProtocoloModulo& m_protocolo;
    QLabel* lblGauge;
    QProgressBar* Gauge1;
    bool m_fechandoPeloEnlace = false;
};

}  // namespace t520
