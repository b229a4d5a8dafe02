#pragma once

#include <QDialog>

#include "console/IMensagens.h"

class QLineEdit;

namespace console {

// A user's password typed twice ("Senha:", "Confirmação:", at most 8
// characters each). "Finalizar" closes with OK once both agree; otherwise it
// says why, and empties both when they differ.
class TfrmSenha : public QDialog {
    Q_OBJECT

public:
    static const QString TituloDefinir;  // "Definir senha do usuário"
    static const QString TituloAlterar;  // "Alterar senha do usuário"
    static constexpr int TamanhoSenha = 8;

    TfrmSenha(IMensagens& mensagens, const QString& titulo = TituloDefinir, QWidget* parent = nullptr);

    QString Senha() const;

    QLineEdit* edtSenha;
    QLineEdit* edtConfirmacao;

    void btnFinalizarClick();

private:
    IMensagens& m_mensagens;
};

}  // namespace console
