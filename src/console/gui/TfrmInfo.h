#pragma once

#include <QDialog>

#include "console/TEdicaoDispositivo.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace console {

// The device edit dialog: name, telephone, situation and keep-alive times of
// the device of the grid's current row. "Gravar" saves through the edit
// model and closes with OK; "Cancelar" closes and changes nothing.
class TfrmInfo : public QDialog {
    Q_OBJECT

public:
    TfrmInfo(TEdicaoDispositivo& edicao, TDispositivoComandado dispositivo, const TDadosEdicao& dados,
             QWidget* parent = nullptr);

    TDadosEdicao Dados() const;

    void btnGravarClick();

private:
    void mostra(const TDadosEdicao& dados);
    void seTempoFalhaKeepAliveChange();

    TEdicaoDispositivo& m_edicao;
    TDispositivoComandado m_dispositivo;
    QLineEdit* edtNome;
    QLineEdit* edtTelefone;
    QRadioButton* rbLiberado;
    QRadioButton* rbBloqueado;
    QSpinBox* seTempoFalhaKeepAlive;
    QSpinBox* seTempoFalhaKeepAliveETHEDefault;
    QComboBox* cbbTempoDesconecDisp;
    QCheckBox* chkIntervaloKeepAliveIndividual;
    QSpinBox* IntervaloKeepAliveGPRSManualIndividual;
    QSpinBox* IntervaloKeepAliveEthernetManualIndividual;
    bool m_mostrando = false;
};

}  // namespace console
