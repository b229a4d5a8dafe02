#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace programador {

class TCadastroUsuarios;

// The first user of an empty USUARIOS, asked at a start that needs a login:
// it gets every permission. It closes only once the user is made or by
// "Cancelar", which ends the program.
class TFrmPrimeiroUser : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPrimeiroUser(TCadastroUsuarios& usuarios, QWidget* parent = nullptr);

    void reject() override;

    QLineEdit* edtNome;
    QLineEdit* edtSenha;
    QLineEdit* edtConfirmacao;
    QComboBox* cmbPergunta;
    QLineEdit* edtResposta;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void ok();

    TCadastroUsuarios& m_usuarios;
    bool m_podeFechar = false;
};

}  // namespace programador
