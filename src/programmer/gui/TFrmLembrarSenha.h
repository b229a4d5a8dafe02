#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace programador {

class TCadastroUsuarios;

// The forgotten-password window: the user picks the registered secret
// question and writes its answer; when both match, a new password typed twice
// is stored (hashed) and the window closes.
class TFrmLembrarSenha : public QDialog {
    Q_OBJECT
public:
    TFrmLembrarSenha(TCadastroUsuarios& usuarios, QString nome, QWidget* parent = nullptr);

    QComboBox* cmbPergunta;
    QLineEdit* edtResposta;
    QGroupBox* grpNovaSenha;
    QLineEdit* edtNovaSenha;
    QLineEdit* edtConfirmacao;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

private:
    void ok();
    void confereResposta();
    void gravaNovaSenha();

    TCadastroUsuarios& m_usuarios;
    QString m_nome;
};

}  // namespace programador
