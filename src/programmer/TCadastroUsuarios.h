#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "programmer/SenhaProtegida.h"

namespace dados {
class TAcessoBD;
}

namespace programador {

// A row of USUARIOS as the users page lists it (no password, no answer).
struct TUsuario {
    int id = 0;
    QString nome;
    QString pergunta;
    QString permissoes;  // "" when null
    QString ativo;
};

enum class EResultadoLogin { Entrou, UsuarioIncorreto, SenhaIncorreta, Inativo };

struct TLogin {
    EResultadoLogin resultado = EResultadoLogin::UsuarioIncorreto;
    QString permissoes;  // the user's flags once logged in ("" when null)
};

enum class EResultadoLembrete { Encontrado, Inexistente, SemPergunta };

struct TLembrete {
    EResultadoLembrete resultado = EResultadoLembrete::Inexistente;
    QString pergunta;
};

// What the users page or the first-user window hands over. An empty senha or
// resposta on an existing user keeps the stored one.
struct TDadosUsuario {
    std::optional<int> id;  // none: a new user
    QString nome;
    QString senha;
    QString pergunta;
    QString resposta;
    bool verSenhasClientes = false;  // position 2
    bool desarmarPainel = false;     // position 3
};

struct TGravacaoUsuario {
    int id = 0;
    bool primeiroAdministrador = false;  // the table was empty: the user got every permission
};

// The panel programmer's users (USUARIOS of KRV2.fdb): login, the secret
// question, the first user and the users page's changes. Passwords and
// answers are stored only in their hashed form (SenhaProtegida); an older
// plain value still matches once and is then replaced by its hash. The last
// active administrator is never deleted, deactivated or given other flags.
class TCadastroUsuarios {
public:
    // `iteracoes`: the hash's work factor for values written from now on.
    explicit TCadastroUsuarios(dados::TAcessoBD& acesso, int iteracoes = kIteracoesSenha);

    bool Vazio();
    TLogin Entra(const QString& nome, const QString& senha);

    TLembrete ProcuraLembrete(const QString& nome);
    bool ConfereLembrete(const QString& nome, const QString& pergunta, const QString& resposta);
    // After ConfereLembrete: the new password, and the answer hashed when it
    // was still stored plain.
    void RedefineSenha(const QString& nome, const QString& resposta, const QString& novaSenha);

    // The first-user window's user: every permission, active.
    int CriaPrimeiroUsuario(const TDadosUsuario& dados);

    QList<TUsuario> Lista();
    // The user and CONFIG.PEDESENHA, in one transaction.
    TGravacaoUsuario Grava(const TDadosUsuario& dados, bool pedeSenha);
    // Whether the user is the last active administrator (so it can be
    // neither deleted nor deactivated).
    bool Protegido(int id);
    // False, changing nothing, for the last active administrator.
    bool Apaga(int id);
    bool AlternaAtivo(int id);

    bool PedeSenha();

private:
    struct TLinha;
    std::optional<TLinha> Procura(const QString& nome);
    int Insere(const TDadosUsuario& dados, const QString& permissoes);
    void Atualiza(int id, const TDadosUsuario& dados);

    QString Protege(const QString& digitado) const { return ProtegeSenha(digitado, m_iteracoes); }

    dados::TAcessoBD& m_acesso;
    int m_iteracoes;
};

}  // namespace programador
