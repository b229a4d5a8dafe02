/*
 * Reads and changes the rows of PERFIL through one DAO, turning result rows into TPerfil values by
 * a shared column list. Creating and deleting each put their check and their write in one
 * transaction, and speak to the operator only outside it, so an open dialog never holds the
 * transaction.
 */
#include "console/TPerfis.h"

#include "console/DireitosAcesso.h"
#include "console/IMensagens.h"

namespace console {

namespace {

// The order matters: it matches the fields of TPerfil, and NOME must stay first because Atualiza
// drops it with mid(1).
const QStringList kColunas{"NOME", "ACESSO", "PERMISSAO_PROGRAMADOR", "PERMISSAO_TELA_MONITORAR"};

QList<TPerfil> perfis(const dados::TClientDataSet& linhas) {
    QList<TPerfil> lista;
    for (int i = 0; i < linhas.RecordCount(); ++i)
        lista << TPerfil{linhas.Texto(i, kColunas[0]), linhas.Texto(i, kColunas[1]), linhas.Texto(i, kColunas[2]),
                         linhas.Texto(i, kColunas[3])};
    return lista;
}

QString acessoOuTodos(const QString& acesso) { return acesso.isEmpty() ? DireitosAcesso::Todos() : acesso; }

}  // namespace

QList<TPerfil> TPerfis::Lista() { return perfis(m_dao.retornaDados("select " + kColunas.join(", ") + " from PERFIL order by NOME")); }

std::optional<TPerfil> TPerfis::Le(const QString& nome) {
    const QList<TPerfil> achados = perfis(m_dao.lerPorId("NOME = ?", {nome}));
    if (achados.isEmpty()) return std::nullopt;
    return achados.first();
}

bool TPerfis::Cria(TPerfil perfil, IMensagens& mensagens) {
    perfil.nome = perfil.nome.toUpper();
    bool criado = false;
    m_dao.Acesso().EmTransacao([&] {
        // The name is in upper case by now, so "Admin" also collides with a stored "admin". This
        // return leaves only the lambda, with criado still false.
        if (!m_dao.retornaDados("select NOME from PERFIL where upper(NOME) = ?", {perfil.nome}).IsEmpty()) return;
        m_dao.criar(kColunas,
                    {perfil.nome, acessoOuTodos(perfil.acesso), perfil.permissaoProgramador, perfil.permissaoMonitorar});
        criado = true;
    });
    if (!criado) mensagens.Erro("Nome já cadastrado!");
    return criado;
}

void TPerfis::Atualiza(const TPerfil& perfil) {
    m_dao.atualizar(kColunas.mid(1), {acessoOuTodos(perfil.acesso), perfil.permissaoProgramador, perfil.permissaoMonitorar},
                    "NOME = ?", {perfil.nome});
}

bool TPerfis::Apaga(const QString& nome, IMensagens& mensagens) {
    if (!mensagens.Pergunta("Deseja mesmo excluir esse registro?")) return false;
    bool emUso = false;
    bool apagado = false;
    m_dao.Acesso().EmTransacao([&] {
        emUso = !m_dao.retornaDados("select first 1 ID from USUARIO where PERFIL = ?", {nome.toUpper()}).IsEmpty();
        // A count of 0 deleted rows, as for a name that no longer exists, gives false without a
        // message.
        if (!emUso) apagado = m_dao.apagar("NOME = ?", {nome}) > 0;
    });
    if (emUso) mensagens.Erro("Exite um usuário com esse perfil!");
    return apagado;
}

}  // namespace console
