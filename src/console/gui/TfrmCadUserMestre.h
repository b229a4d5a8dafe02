#pragma once

#include <QDialog>
#include <optional>

#include "console/IMensagens.h"
#include "console/TEstadoLogin.h"
#include "console/TLogin.h"

class QLineEdit;

namespace console {

// The registration of the master user, the first user of an empty USUARIO.
class TfrmCadUserMestre : public QDialog {
    Q_OBJECT

public:
    TfrmCadUserMestre(TLogin& login, IMensagens& mensagens, QWidget* parent = nullptr);

    const std::optional<TEstadoLogin>& Estado() const { return m_estado; }

    QLineEdit* edtNome;
    QLineEdit* edtLogin;
    QLineEdit* edtSenha;
    QLineEdit* edtConfirmacao;

    void btnOkClick();

private:
    TLogin& m_login;
    IMensagens& m_mensagens;
    std::optional<TEstadoLogin> m_estado;
};

}  // namespace console
