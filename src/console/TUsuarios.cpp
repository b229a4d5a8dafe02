/*
 * Reads and writes the rows of USUARIO through one TDao, for the login check and for the upkeep of
 * the users. Result sets pass through one helper that turns them into TUsuario values. Creating a
 * user folds the login to upper case and hashes the password; the lookups do the same to their
 * arguments, so both sides must change together or existing users stop matching. Messages for the
 * operator go through the IMensagens handed to the call.
 */
#include "console/TUsuarios.h"

#include "console/IMensagens.h"
#include "data/KRVUtils.h"

namespace console {

const QString TUsuarios::MensagemLoginExiste = QStringLiteral("Login já cadastrado!");

namespace {

QList<TUsuario> usuarios(const dados::TClientDataSet& linhas) {
    QList<TUsuario> lista;
    for (int i = 0; i < linhas.RecordCount(); ++i)
        lista << TUsuario{linhas.Inteiro(i, "ID"), linhas.Texto(i, "LOGIN"), linhas.Texto(i, "NOME"),
                          linhas.Texto(i, "PERFIL")};
    return lista;
}

}  // namespace

bool TUsuarios::Vazio() { return m_dao.retornaDados("select first 1 ID from USUARIO").IsEmpty(); }

// The bound on ID does the filtering: 1 for the master user, 2 for anybody else, which leaves the
// master's row out.
QList<TUsuario> TUsuarios::Lista(bool mestre) {
    return usuarios(m_dao.retornaDados("select ID, LOGIN, NOME, PERFIL from USUARIO where ID >= ? order by ID",
                                       {mestre ? IdMestre : IdMestre + 1}));
}

std::optional<TUsuario> TUsuarios::Procura(const QString& login, const QString& senha) {
    const QList<TUsuario> achados =
        usuarios(m_dao.retornaDados("select ID, LOGIN, NOME, PERFIL from USUARIO where LOGIN = ? and SENHA = ?",
                                    {login.toUpper(), dados::krv::MD5(senha)}));
    if (achados.isEmpty()) return std::nullopt;
    return achados.first();
}

bool TUsuarios::LoginExiste(const QString& login) {
    return !m_dao.retornaDados("select ID from USUARIO where LOGIN = ?", {login.toUpper()}).IsEmpty();
}

void TUsuarios::CadastraMestre(const QString& nome, const QString& login, const QString& senha, const QString& acesso) {
    m_dao.criar({"LOGIN", "SENHA", "NOME", "PERFIL", "ACESSO"},
                {login.toUpper(), dados::krv::MD5(senha), nome, "", acesso});
}

bool TUsuarios::Cria(const TUsuario& usuario, const QString& senha, const QString& acesso, IMensagens& mensagens) {
    bool criado = false;
    m_dao.Acesso().EmTransacao([&] {
        // Check and insert share one transaction. This return leaves only the lambda, so criado
        // stays false and the message box opens after the transaction has ended.
        if (LoginExiste(usuario.login)) return;
        m_dao.criar({"LOGIN", "SENHA", "NOME", "PERFIL", "ACESSO"},
                    {usuario.login.toUpper(), dados::krv::MD5(senha), usuario.nome, usuario.perfil, acesso});
        criado = true;
    });
    if (!criado) mensagens.Erro(MensagemLoginExiste);
    return criado;
}

void TUsuarios::Atualiza(const TUsuario& usuario) {
    m_dao.atualizar({"NOME", "PERFIL"}, {usuario.nome, usuario.perfil}, "ID = ?", {usuario.id});
}

void TUsuarios::AlteraSenha(int id, const QString& senha) {
    m_dao.atualizar({"SENHA"}, {dados::krv::MD5(senha)}, "ID = ?", {id});
}

bool TUsuarios::Apaga(int id, IMensagens& mensagens) {
    if (id == IdMestre || !mensagens.Pergunta("Deseja mesmo excluir esse registro?")) return false;
    // A result of 0, as when the row is already gone, answers false.
    return m_dao.apagar("ID = ?", {id}) > 0;
}

}  // namespace console
