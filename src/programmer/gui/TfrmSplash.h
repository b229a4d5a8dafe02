#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace programador {

class TCadastroUsuarios;

// The login window of a start that asks for one: name and password checked
// against USUARIOS; on success the user's flags go into `permissoes` (the
// data module's PermissoesUsuario). It closes only after a login or by
// "Cancelar", which ends the program. A database that cannot be read ends
// the program with kSaidaFalhaBanco as the window's result.
class TfrmSplash : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSaidaFalhaBanco = 2;

    TfrmSplash(TCadastroUsuarios& usuarios, QString& permissoes, QWidget* parent = nullptr);

    int exec() override;
    void reject() override;

    QLineEdit* edtUsuario;
    QLineEdit* edtSenha;
    QPushButton* btnEntrar;
    QPushButton* btnCancelar;
    QPushButton* btnEsqueci;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void entra();
    void esqueciSenha();

    TCadastroUsuarios& m_usuarios;
    QString& m_permissoes;
    bool m_falhaBanco = false;
    bool m_podeFechar = false;
};

}  // namespace programador
