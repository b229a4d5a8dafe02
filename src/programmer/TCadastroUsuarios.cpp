/*
 * Keeps the programmer's users in the USUARIOS table and answers login, reminder and users-page
 * requests. Login and reminder calls find the row by name through Procura, while the page's
 * changes work by ID_USER. Passwords and answers pass through Protege before they are written, and
 * ConfereSenha compares them. Grava, Apaga and AlternaAtivo do their checks and their writes
 * inside one transaction. Insere and Atualiza open none, so their callers must.
 */
#include "programmer/TCadastroUsuarios.h"

#include "data/TAcessoBD.h"
#include "programmer/Permissoes.h"

namespace programador {

namespace {

const QString kAtivo = QStringLiteral("S");
const QString kInativo = QStringLiteral("N");

// Characters 2 and 3 from the two boxes; the others stay as they were.
QString ComCaixas(QString permissoes, const TDadosUsuario& dados) {
    // Padding to three characters makes the two writes below valid for short flags: "0" with only
    // desarmarPainel set becomes "001". Longer flags are not cut.
    permissoes = permissoes.leftJustified(3, QLatin1Char('0'));
    permissoes[1] = dados.verSenhasClientes ? QLatin1Char('1') : QLatin1Char('0');
    permissoes[2] = dados.desarmarPainel ? QLatin1Char('1') : QLatin1Char('0');
    return permissoes;
}

}  // namespace

struct TCadastroUsuarios::TLinha {
    int id;
    QString senha;
    QString pergunta;
    QString resposta;
    QString permissoes;
    QString ativo;
    // True when either the question or the answer is null, because the reminder needs both.
    bool perguntaNula;
};

TCadastroUsuarios::TCadastroUsuarios(dados::TAcessoBD& acesso, int iteracoes)
    : m_acesso(acesso), m_iteracoes(iteracoes) {}

// The name is trimmed before the search, and among rows with the same name the lowest ID_USER is
// taken.
std::optional<TCadastroUsuarios::TLinha> TCadastroUsuarios::Procura(const QString& nome) {
    const auto linhas = m_acesso.ExecutaLeitura(
        "select first 1 ID_USER, SENHA, PERGUNTA, RESPOSTA, PERMISSOES, ATIVO from USUARIOS "
        "where NOME_USUARIO = ? order by ID_USER",
        {nome.trimmed()});
    if (linhas.IsEmpty()) return std::nullopt;
    return TLinha{linhas.Inteiro(0, "ID_USER"),
                  linhas.Texto(0, "SENHA"),
                  linhas.Texto(0, "PERGUNTA"),
                  linhas.Texto(0, "RESPOSTA"),
                  linhas.Texto(0, "PERMISSOES"),
                  linhas.Texto(0, "ATIVO"),
                  linhas.Valor(0, "PERGUNTA").isNull() || linhas.Valor(0, "RESPOSTA").isNull()};
}

bool TCadastroUsuarios::Vazio() {
    return m_acesso.ExecutaLeitura("select count(*) as N from USUARIOS").Inteiro(0, "N") == 0;
}

TLogin TCadastroUsuarios::Entra(const QString& nome, const QString& senha) {
    const auto linha = Procura(nome);
    if (!linha) return {EResultadoLogin::UsuarioIncorreto, {}};
    // The password is checked before the active flag, so only someone who knows it is told that
    // the user is inactive.
    if (!ConfereSenha(linha->senha, senha)) return {EResultadoLogin::SenhaIncorreta, {}};
    if (linha->ativo == kInativo) return {EResultadoLogin::Inativo, {}};
    // A plain stored value has just matched the typed password, so this is the moment when its
    // hash can replace it. Refused logins return earlier and leave the row untouched.
    if (!EstaProtegida(linha->senha))
        m_acesso.EmTransacao([&] {
            m_acesso.ExecutaSQL("update USUARIOS set SENHA = ? where ID_USER = ?", {Protege(senha), linha->id});
        });
    return {EResultadoLogin::Entrou, linha->permissoes};
}

TLembrete TCadastroUsuarios::ProcuraLembrete(const QString& nome) {
    const auto linha = Procura(nome);
    if (!linha) return {EResultadoLembrete::Inexistente, {}};
    // A missing answer is reported like a missing question, since ConfereLembrete refuses both
    // cases.
    if (linha->perguntaNula) return {EResultadoLembrete::SemPergunta, {}};
    return {EResultadoLembrete::Encontrado, linha->pergunta};
}

bool TCadastroUsuarios::ConfereLembrete(const QString& nome, const QString& pergunta, const QString& resposta) {
    const auto linha = Procura(nome);
    // The question must equal the stored text exactly; the answer goes through ConfereSenha, so
    // hashed and older plain answers both work.
    return linha && !linha->perguntaNula && pergunta == linha->pergunta && ConfereSenha(linha->resposta, resposta);
}

void TCadastroUsuarios::RedefineSenha(const QString& nome, const QString& resposta, const QString& novaSenha) {
    const auto linha = Procura(nome);
    if (!linha) return;
    // The given answer is not checked again here, so it must be the one ConfereLembrete accepted;
    // otherwise a plain stored answer would be replaced by the hash of a different text.
    const QString respostaGuardada = EstaProtegida(linha->resposta) ? linha->resposta : Protege(resposta);
    m_acesso.EmTransacao([&] {
        m_acesso.ExecutaSQL("update USUARIOS set SENHA = ?, RESPOSTA = ? where ID_USER = ?",
                            {Protege(novaSenha), respostaGuardada, linha->id});
    });
}

int TCadastroUsuarios::Insere(const TDadosUsuario& dados, const QString& permissoes) {
    // RDB$DATABASE holds one row, so the generator advances once. Firebird generators do not roll
    // back, so a failed insert leaves a gap in the ids.
    const int id =
        m_acesso.ExecutaLeitura("select gen_id(GEN_USUARIOS_ID, 1) as ID from RDB$DATABASE").Inteiro(0, "ID");
    m_acesso.ExecutaSQL(
        "insert into USUARIOS (ID_USER, NOME_USUARIO, SENHA, PERGUNTA, RESPOSTA, PERMISSOES, ATIVO) "
        "values (?, ?, ?, ?, ?, ?, ?)",
        {id, dados.nome, Protege(dados.senha), dados.pergunta, Protege(dados.resposta), permissoes, kAtivo});
    return id;
}

int TCadastroUsuarios::CriaPrimeiroUsuario(const TDadosUsuario& dados) {
    int id = 0;
    m_acesso.EmTransacao([&] { id = Insere(dados, kPermissoesPrimeiroUsuario); });
    return id;
}

QList<TUsuario> TCadastroUsuarios::Lista() {
    const auto linhas = m_acesso.ExecutaLeitura(
        "select ID_USER, NOME_USUARIO, PERGUNTA, PERMISSOES, ATIVO from USUARIOS order by ID_USER");
    QList<TUsuario> usuarios;
    for (int i = 0; i < linhas.RecordCount(); ++i)
        usuarios.append({linhas.Inteiro(i, "ID_USER"), linhas.Texto(i, "NOME_USUARIO"), linhas.Texto(i, "PERGUNTA"),
                         linhas.Texto(i, "PERMISSOES"), linhas.Texto(i, "ATIVO")});
    return usuarios;
}

// Changes nothing when the id no longer exists. ATIVO is left out, as only AlternaAtivo changes it
// on an existing row.
void TCadastroUsuarios::Atualiza(int id, const TDadosUsuario& dados) {
    const auto linhas =
        m_acesso.ExecutaLeitura("select PERMISSOES, SENHA, RESPOSTA from USUARIOS where ID_USER = ?", {id});
    if (linhas.IsEmpty()) return;
    QString permissoes = linhas.Texto(0, "PERMISSOES");
    // The boxes write only to users that are not administrators.
    if (permissoes.startsWith(QLatin1Char('0'))) permissoes = ComCaixas(permissoes, dados);
    // An empty field writes the stored text back as it is, so an older plain password stays plain
    // until the next login. Hashing it here again would make a hashed one unusable.
    const QString senha = dados.senha.isEmpty() ? linhas.Texto(0, "SENHA") : Protege(dados.senha);
    const QString resposta = dados.resposta.isEmpty() ? linhas.Texto(0, "RESPOSTA") : Protege(dados.resposta);
    m_acesso.ExecutaSQL(
        "update USUARIOS set NOME_USUARIO = ?, SENHA = ?, PERGUNTA = ?, RESPOSTA = ?, PERMISSOES = ? where ID_USER = ?",
        {dados.nome, senha, dados.pergunta, resposta, permissoes, id});
}

TGravacaoUsuario TCadastroUsuarios::Grava(const TDadosUsuario& dados, bool pedeSenha) {
    TGravacaoUsuario gravacao;
    m_acesso.EmTransacao([&] {
        m_acesso.ExecutaSQL("update CONFIG set PEDESENHA = ?", {pedeSenha ? "T" : "F"});
        // The return in this branch leaves only the lambda; gravacao is captured by reference and
        // still reaches the caller.
        if (dados.id) {
            Atualiza(*dados.id, dados);
            gravacao.id = *dados.id;
            return;
        }
        // The table must be tested before the insert, because afterwards it is no longer empty.
        // Later users start from "0", which makes them non-administrators: with only
        // verSenhasClientes set they get "010".
        gravacao.primeiroAdministrador = Vazio();
        gravacao.id = Insere(
            dados, gravacao.primeiroAdministrador ? kPermissoesAdministrador : ComCaixas(QStringLiteral("0"), dados));
    });
    return gravacao;
}

bool TCadastroUsuarios::Protegido(int id) {
    const auto linhas = m_acesso.ExecutaLeitura("select PERMISSOES, ATIVO from USUARIOS where ID_USER = ?", {id});
    // A missing, ordinary or inactive user is not protected, since removing it leaves the number
    // of active administrators unchanged.
    if (linhas.IsEmpty() || !EhAdministrador(linhas.Texto(0, "PERMISSOES")) || linhas.Texto(0, "ATIVO") != kAtivo)
        return false;
    // The user's own row is left out of the count: with two active administrators each sees 1 and
    // neither is protected, while a single one sees 0 and is.
    const int outros = m_acesso
                           .ExecutaLeitura(
                               "select count(*) as N from USUARIOS where ID_USER <> ? and ATIVO = ? "
                               "and PERMISSOES starting with '1'",
                               {id, kAtivo})
                           .Inteiro(0, "N");
    return outros == 0;
}

bool TCadastroUsuarios::Apaga(int id) {
    bool apagado = false;
    m_acesso.EmTransacao([&] {
        // The check shares the transaction with the delete, so both belong to one unit of work.
        if (Protegido(id)) return;
        m_acesso.ExecutaSQL("delete from USUARIOS where ID_USER = ?", {id});
        apagado = true;
    });
    return apagado;
}

bool TCadastroUsuarios::AlternaAtivo(int id) {
    bool mudou = false;
    m_acesso.EmTransacao([&] {
        if (Protegido(id)) return;
        const auto linhas = m_acesso.ExecutaLeitura("select ATIVO from USUARIOS where ID_USER = ?", {id});
        if (linhas.IsEmpty()) return;
        // Any value other than "S" turns into "S". An inactive administrator is not protected, so
        // it can be activated again.
        const QString novo = linhas.Texto(0, "ATIVO") == kAtivo ? kInativo : kAtivo;
        m_acesso.ExecutaSQL("update USUARIOS set ATIVO = ? where ID_USER = ?", {novo, id});
        mudou = true;
    });
    return mudou;
}

bool TCadastroUsuarios::PedeSenha() {
    // An empty CONFIG table counts as not asking for a password.
    const auto linhas = m_acesso.ExecutaLeitura("select first 1 PEDESENHA from CONFIG");
    // A CHAR column comes back padded with blanks.
    return !linhas.IsEmpty() && linhas.Texto(0, "PEDESENHA").trimmed() == QLatin1String("T");
}

}  // namespace programador
