/*
 * Turns stored user data into what the users page shows: question texts, active-flag wording and
 * the controls to enable. The functions keep no state, so each result depends on the arguments
 * alone. Listing and looking up questions read the same table, which keeps a returned index in
 * step with the list order.
 */
#include "programmer/PaginaUsuarios.h"

namespace programador {

namespace {

struct TPergunta {
    const char* texto;
    const char* chave;
};

constexpr TPergunta kPerguntas[] = {
    {"Time favorito?", "Time"},
    {"Livro favorito?", "Livro"},
    {"Nome do animal de estimação?", "animal"},
    {"Filme favorito?", "Filme"},
    {"Nome do(a) professor(a) favorito(a)?", "professor(a)"},
    {"Comida predileta?", "Comida"},
};

}  // namespace

QStringList PerguntasSecretas() {
    QStringList perguntas;
    for (const TPergunta& p : kPerguntas) perguntas << QString::fromUtf8(p.texto);
    return perguntas;
}

int IndiceDaPergunta(const QString& pergunta) {
    // Matching is case-sensitive and the first keyword found wins: "Filme favorito?" gives 3.
    for (int i = 0; i < int(std::size(kPerguntas)); ++i)
        if (pergunta.contains(QString::fromUtf8(kPerguntas[i].chave))) return i;
    return -1;
}

QString TextoAtivo(const QString& ativo) {
    if (ativo.compare("S", Qt::CaseInsensitive) == 0) return QStringLiteral("SIM");
    if (ativo.compare("N", Qt::CaseInsensitive) == 0) return QStringLiteral("NÃO");
    return ativo;
}

TEstadoPaginaUsuarios EstadoPaginaUsuarios(bool editando, const TUsuario* atual, bool protegido, bool novoComUsuarios) {
    TEstadoPaginaUsuarios e;
    e.editando = editando;
    e.gravar = e.cancelar = e.dados = e.pedeSenha = editando;
    e.incluir = e.editar = e.grade = e.fechar = !editando;
    e.apagar = e.ativar = !editando && atual && !protegido;
    // Flags that begin with '1' or are empty hide the boxes, in viewing mode too.
    e.caixasVisiveis = atual ? atual->permissoes.startsWith('0') : novoComUsuarios;
    e.textoAtivar =
        atual && atual->ativo == "S" ? QStringLiteral("Desativar usuário") : QStringLiteral("Ativar usuário");
    return e;
}

}  // namespace programador
