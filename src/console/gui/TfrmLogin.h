#pragma once

#include <QDialog>
#include <optional>

#include "console/IMensagens.h"
#include "console/TEstadoLogin.h"
#include "console/TLogin.h"

class QLineEdit;

namespace console {

// The login dialog: user and password; "OK" looks the user up, "Sair" leaves.
// A wrong login says "Usuário ou senha inválidos!" and empties both fields.
class TfrmLogin : public QDialog {
    Q_OBJECT

public:
    TfrmLogin(TLogin& login, IMensagens& mensagens, QWidget* parent = nullptr);

    // The logged-in user's state once the dialog ended with OK.
    const std::optional<TEstadoLogin>& Estado() const { return m_estado; }

    QLineEdit* edtUsuario;
    QLineEdit* edtSenha;

    void btnOkClick();

private:
    TLogin& m_login;
    IMensagens& m_mensagens;
    std::optional<TEstadoLogin> m_estado;
};

}  // namespace console
