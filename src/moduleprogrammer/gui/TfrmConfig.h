#pragma once

#include <QDialog>

#include "moduleprogrammer/TConfiguracaoProg.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace t520 {

// The settings dialog: the serial port, reading the whole programming back
// after a complete write, and the language (its buttons exist but are not
// shown). OK writes Prog.INI; a language change away from one already chosen
// offers to end the program (encerrarPrograma).
class TfrmConfig : public QDialog {
    Q_OBJECT
public:
    TfrmConfig(QString pasta, QWidget* parent = nullptr);

    // Fills the port list from the machine and config.ini's COM map, selects
    // the current port; the port controls are disabled while a connection is
    // up (conectado).
    void FormShow(bool conectado);
    void ListaPortasSeriais();

signals:
    void encerrarPrograma();

private:
    void Button1Click();

    QString m_pasta;
    QLabel* lblPortaSerial;
    QComboBox* cbbPortaSerial;
    QCheckBox* CheckBox1;
    QRadioButton* rbPortugues;
    QRadioButton* rbEspanhol;
};

}  // namespace t520
