/*
 * Turns a login and password into the rights the console works with. Entra finds the user through
 * TUsuarios, gives the master everything and sends other users to estadoDoPerfil, which reads
 * their rights through TPerfis. Nothing is remembered between calls: the caller keeps the state
 * returned.
 */
#include "console/TLogin.h"

#include "console/DireitosAcesso.h"
#include "console/TPerfis.h"
#include "console/TUsuarios.h"

namespace console {

namespace {
QString permissaoOuTodas(const QString& permissao) { return permissao.isEmpty() ? DireitosAcesso::Todos() : permissao; }
}  // namespace

TEstadoLogin TLogin::SemGerenciamento() {
    return {DireitosAcesso::Todos(), DireitosAcesso::Todos(), DireitosAcesso::Todos(), false};
}

std::optional<TEstadoLogin> TLogin::Entra(const QString& login, const QString& senha) {
    const std::optional<TUsuario> usuario = TUsuarios(m_acesso).Procura(login, senha);
    // No value means that no user matched. A user whose profile is missing does get a state, one
    // without rights.
    if (!usuario) return std::nullopt;
    // The master's profile is not read, so a missing one cannot lock it out.
    if (usuario->id == TUsuarios::IdMestre) {
        TEstadoLogin estado = SemGerenciamento();
        estado.mestre = true;
        return estado;
    }
    return estadoDoPerfil(usuario->perfil);
}

TEstadoLogin TLogin::CadastraMestre(const QString& nome, const QString& login, const QString& senha) {
    TUsuarios(m_acesso).CadastraMestre(nome, login, senha, DireitosAcesso::Todos());
    TEstadoLogin estado = SemGerenciamento();
    estado.mestre = true;
    return estado;
}

TEstadoLogin TLogin::estadoDoPerfil(const QString& perfil) {
    const std::optional<TPerfil> linha = TPerfis(m_acesso).Le(perfil);
    if (!linha) return {DireitosAcesso::Nenhum(), DireitosAcesso::Nenhum(), DireitosAcesso::Nenhum(), false};
    // Only the two permission strings are widened when empty; acesso passes as stored.
    return {linha->acesso, permissaoOuTodas(linha->permissaoProgramador), permissaoOuTodas(linha->permissaoMonitorar),
            false};
}

}  // namespace console
