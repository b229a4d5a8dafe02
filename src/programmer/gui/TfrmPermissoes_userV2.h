#pragma once

#include <QWidget>

#include "programmer/PaginaUsuarios.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

namespace widgets {
class ThemedDBGrid;
}

namespace programador {

// The "Usuários" page of the programmer's settings: the users list, one
// user's fields and the switch that makes the program ask for a login.
// Viewing mode lists and selects; "Incluir" and "Editar" enter editing mode,
// "Gravar" and "Cancelar" leave it. The host disables its own close button
// while ModoEdicao(true) holds.
class TfrmPermissoes_userV2 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPermissoes_userV2(TCadastroUsuarios& usuarios, QWidget* parent = nullptr);

    // Reads the users and the login switch again (also done when shown).
    void Carrega();
    const TEstadoPaginaUsuarios& Estado() const { return m_estado; }

    widgets::ThemedDBGrid* grdUsuarios;
    QPushButton* btnAtivar;
    QGroupBox* grpDados;
    QLineEdit* edtNome;
    QLineEdit* edtSenha;
    QLineEdit* edtConfirmacao;
    QComboBox* cmbPergunta;
    QLineEdit* edtResposta;
    QCheckBox* chkVerSenhas;
    QCheckBox* chkDesarmar;
    QPushButton* btnEditar;
    QPushButton* btnIncluir;
    QPushButton* btnApagar;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QCheckBox* chkPedeSenha;

signals:
    void ModoEdicao(bool editando);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void montaLayout();
    void liga();
    std::optional<TUsuario> atual() const;
    void mostraUsuario();
    void aplicaEstado(bool editando, bool novo = false);
    void seleciona(int id);
    void incluir();
    void gravar();
    bool validaGravacao();
    void cancelar();
    void apagar();
    void ativar();

    TCadastroUsuarios& m_usuarios;
    QStandardItemModel* m_modelo;
    QList<TUsuario> m_lista;
    TEstadoPaginaUsuarios m_estado;
    bool m_novo = false;
    int m_idAntes = 0;
};

}  // namespace programador
