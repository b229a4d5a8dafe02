#pragma once

#include <QDialog>

#include "programmer/modules/TEscolhaPortaSerial.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace programador {

// The serial-port chooser: lists the machine's COM ports, sets the chosen
// one on the cable port and opens it at the cable speed on "Ok". A port that
// cannot be opened is reported and the window stays, so that another can be
// picked. With no port to list it says why instead of the list. Callers may turn it into a notice with only the two
// buttons
// (`mostraAviso`), as the telephone connect does for an invalid port.
class TfrmDialogSerial : public QDialog {
    Q_OBJECT
public:
    TfrmDialogSerial(IPortaCabo& porta, int velocidade, const QStringList& portas, QWidget* pai = nullptr);

    void mostraAviso(const QString& titulo, const QString& dica);

    QComboBox* cmbPortaSerial() const { return m_combo; }
    QPushButton* btnOk() const { return m_ok; }

private:
    void confirma();

    TEscolhaPortaSerial m_escolha;
    int m_velocidade;
    QLabel* m_titulo;
    QLabel* m_dica;
    QLabel* m_rotulo;
    QComboBox* m_combo;
    QPushButton* m_ok;
};

}  // namespace programador
