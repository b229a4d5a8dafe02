#pragma once

#include <QString>
#include <QStringList>

#include "programmer/TCadastroUsuarios.h"

namespace programador {

// The six secret questions, in the order both user windows list them.
QStringList PerguntasSecretas();
// The list index of a stored question, found by its keyword ("Time",
// "Livro", "animal", "Filme", "professor(a)", "Comida"); -1 for none.
int IndiceDaPergunta(const QString& pergunta);

// "SIM" for 's'/'S', "NÃO" for 'n'/'N', else the value as stored.
QString TextoAtivo(const QString& ativo);

// What the users page enables and shows: in viewing mode the list and its
// buttons, in editing mode the user's fields and the save buttons. Deleting
// and (de)activating need a current user that is not the last active
// administrator; the permission boxes show only for a user whose flags begin
// with '0' (or a new one while users exist).
struct TEstadoPaginaUsuarios {
    bool editando = false;
    bool gravar = false;
    bool cancelar = false;
    bool dados = false;
    bool pedeSenha = false;
    bool incluir = false;
    bool editar = false;
    bool grade = false;
    bool fechar = false;
    bool apagar = false;
    bool ativar = false;
    bool caixasVisiveis = false;
    QString textoAtivar;
};

// atual: the current user (none for an empty list or a new user);
// protegido: whether it is the last active administrator; novoComUsuarios: a
// new user is being entered while the table has rows.
TEstadoPaginaUsuarios EstadoPaginaUsuarios(bool editando, const TUsuario* atual, bool protegido,
                                           bool novoComUsuarios = false);

}  // namespace programador
