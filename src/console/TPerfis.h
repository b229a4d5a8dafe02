#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "data/TDao.h"

namespace console {

class IMensagens;

// One row of PERFIL: its name and its three strings of rights.
struct TPerfil {
    QString nome;
    QString acesso;
    QString permissaoProgramador;
    QString permissaoMonitorar;
};

// The user profiles (PERFIL). A profile keeps its name once created; names
// are stored in upper case. Each change runs in a short transaction of its own.
class TPerfis {
public:
    explicit TPerfis(dados::TAcessoBD& acesso) : m_dao("PERFIL", acesso) {}

    QList<TPerfil> Lista();
    std::optional<TPerfil> Le(const QString& nome);

    // A new profile; false when the name is taken ("Nome já cadastrado!").
    // An empty access string grants every right.
    bool Cria(TPerfil perfil, IMensagens& mensagens);
    // The strings of an existing profile.
    void Atualiza(const TPerfil& perfil);
    // Asks first; a profile a user has is kept ("Exite um usuário com esse perfil!").
    bool Apaga(const QString& nome, IMensagens& mensagens);

private:
    dados::TDao m_dao;
};

}  // namespace console
