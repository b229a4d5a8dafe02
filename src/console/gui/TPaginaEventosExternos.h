#pragma once

#include <QWidget>

#include "console/TCadastroEventosExternos.h"

class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace console {

class TBotoesCadastro;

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
    TBotoesCadastro* m_botoes;
    QString m_codigoOriginal;  // empty while a new row is typed
};

}  // namespace console
