#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "data/TDao.h"

namespace console {

class IMensagens;

// One row of USUARIO as the users page shows it; the password is never read.
struct TUsuario {
    int id = 0;
    QString login;
    QString nome;
    QString perfil;
};

// The users (USUARIO). Logins are stored in upper case and passwords as the
// MD5 of their text. Each change runs in a short transaction of its own. The
// row with ID 1 is the master user: it is never deleted.
class TUsuarios {
public:
    static constexpr int IdMestre = 1;
    static const QString MensagemLoginExiste;  // "Login já cadastrado!"

    explicit TUsuarios(dados::TAcessoBD& acesso) : m_dao("USUARIO", acesso) {}

    bool Vazio();
    // Every user for the master user, else every user but the master.
    QList<TUsuario> Lista(bool mestre);
    // The user with this login (any case) and password, if any.
    std::optional<TUsuario> Procura(const QString& login, const QString& senha);
    bool LoginExiste(const QString& login);

    // The first user, with every right; the database gives it ID 1.
    void CadastraMestre(const QString& nome, const QString& login, const QString& senha, const QString& acesso);
    // A new user; false when the login is taken ("Login já cadastrado!").
    bool Cria(const TUsuario& usuario, const QString& senha, const QString& acesso, IMensagens& mensagens);
    // Name and profile of a user; the login stays.
    void Atualiza(const TUsuario& usuario);
    void AlteraSenha(int id, const QString& senha);
    // Asks first; the master row is refused without asking.
    bool Apaga(int id, IMensagens& mensagens);

private:
    dados::TDao m_dao;
};

}  // namespace console
