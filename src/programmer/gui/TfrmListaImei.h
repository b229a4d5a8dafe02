#pragma once

#include <QDialog>

#include "programmer/TListaImei.h"

class QListWidget;
class QPushButton;

namespace programador {

// The receiver's device list, shown by "Novo" of a panel while the receiver
// accepts the relay: the devices connected to it that have no client record
// yet, and "IMEI VAZIO ..." for a client without one. "Criar novo ..." (or a
// double click) closes the window and asks for the new client.
class TfrmListaImei : public QDialog {
    Q_OBJECT
public:
    explicit TfrmListaImei(dados::TAcessoBD& acesso, QWidget* parent = nullptr);

    // Fills the list from the receiver's answer; a database failure is shown.
    void PreencheLista(const QString& resposta);
    void Button1Click();

    QListWidget* lstImei;
    QPushButton* Button1;

signals:
    // The chosen line, or empty for "IMEI VAZIO ...".
    void CriarNovo(const QString& entrada);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    TListaImei m_lista;
};

}  // namespace programador
