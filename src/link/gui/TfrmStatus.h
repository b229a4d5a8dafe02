#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "link/TextosAguarde.h"

namespace enlace {

// The progress window of a transfer: the wait text, the gauge or the
// animated bar, and the cancel button (also Esc). A double-click on the
// picture asks for the link debug window.
class TfrmStatus : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStatus(const QString& titulo, QWidget* parent = nullptr);

    // Shows the command's wait text; `entradasLista` is the learn list's size.
    void MostraAguarde(const TAguarde& aguarde, int entradasLista = 0);
    void Avanca(int posicao) { Gauge1.setValue(posicao); }
    // The program closes it (the transfer finished).
    void FechaPeloPrograma();
    // The program closes it with its cancel flag set (link errors).
    void FechaCancelado();
    bool Cancelado() const { return m_cancelado; }

    QLabel Label3;
    QProgressBar Gauge1;
    QProgressBar JvWaitingGradient1;
    QPushButton btnFechar;
    QLabel img1;

signals:
    // The user's cancel (the button or Esc).
    void Cancelar();
    // Every close, by the program or the user, once it is hidden.
    void Fechada();
    void MostraDepuracao();

protected:
    void reject() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool m_cancelado = false;
};

}  // namespace enlace
