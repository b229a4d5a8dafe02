#pragma once

#include <QWidget>
#include <functional>

#include "console/IMensagens.h"
#include "console/TPerfis.h"
#include "console/TUsuarios.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace console {

class TBotoesCadastro;

// "Usuarios": the users in a grid (the master user only for the master
// user), and one edited at a time. A new user gets a password in the password
// dialog and the access string of its profile; an edited one keeps its login.
// "Acessos" shows the rights of the user's profile without changing them,
// "Alterar senha" sets a new password, "Apagar" deletes after asking (never
// the master user). Every change is one short transaction.
class TPaginaUsuarios : public QWidget {
    Q_OBJECT

public:
    TPaginaUsuarios(dados::TAcessoBD& acesso, IMensagens& mensagens, std::function<bool()> usuarioMestre,
                    QWidget* parent = nullptr);

    void Recarrega();

    QTableWidget* Grade() const { return m_grade; }
    QLineEdit* edtNome;
    QLineEdit* edtLogin;
    QComboBox* cbbPerfil;
    TBotoesCadastro& Botoes() const { return *m_botoes; }

    void Novo();
    void Editar();
    void Salvar();
    void Acessos();
    void AlterarSenha();
    void Apagar();
    void Cancelar();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    enum class TModo { Lista, Novo, Edicao };
    void defineModo(TModo modo);
    void mostraSelecionado();
    std::optional<TUsuario> selecionado() const;
    bool validaCampos();
    bool cria(const TUsuario& usuario);

    TUsuarios m_usuarios;
    TPerfis m_perfis;
    IMensagens& m_mensagens;
    std::function<bool()> m_usuarioMestre;
    QList<TUsuario> m_lista;
    TModo m_modo = TModo::Lista;
    QTableWidget* m_grade;
    TBotoesCadastro* m_botoes;
};

}  // namespace console
