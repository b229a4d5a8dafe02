#pragma once

#include <QWidget>

#include "console/TCadastroEventosExternos.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace console {

// The settings page "Eventos Externos": the list of external events and the
// fields of the selected one, with "Novo", "Editar", "Apagar", "Gravar" and
// "Cancelar".
class TPaginaEventosExternos : public QWidget {
    Q_OBJECT

public:
    TPaginaEventosExternos(TCadastroEventosExternos& cadastro, QWidget* parent = nullptr);

    void Recarrega();
    void btnNovoClick();
    void btnEditarClick();
    void btnApagarClick();
    void btnGravarClick();
    void btnCancelarClick();

private:
    void editando(bool sim);
    void mostraSelecionado();

    TCadastroEventosExternos& m_cadastro;
    QTableWidget* m_grade;
    QLineEdit* m_codigo;
    QLineEdit* m_descricao;
    QCheckBox* m_enviar;
    QPushButton* m_novo;
    QPushButton* m_editar;
    QPushButton* m_apagar;
    QPushButton* m_gravar;
    QPushButton* m_cancelar;
    QString m_codigoOriginal;  // empty while a new row is typed
};

}  // namespace console
