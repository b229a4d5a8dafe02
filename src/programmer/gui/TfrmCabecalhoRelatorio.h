#pragma once

#include <QHash>
#include <QWidget>

#include "programmer/TCadastroEmpresa.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace programador {

// The "Cabeçalho relatório" page of the settings: the company data of
// EMPRESA that heads the events-buffer report. The fields take only the
// characters and widths their columns allow; "Salvar" stores them as the one
// row, "Cancelar" closes the window that holds the page.
class TfrmCabecalhoRelatorio : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCabecalhoRelatorio(dados::TAcessoBD& acesso, QWidget* parent = nullptr);

    // The field of an edited column (see CamposEmpresa).
    QLineEdit* Campo(const QString& coluna) const { return m_campos.value(coluna); }
    void Salvar();

    QComboBox* cmbEstado;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

private:
    void carrega();

    TCadastroEmpresa m_empresa;
    QHash<QString, QLineEdit*> m_campos;
};

}  // namespace programador
