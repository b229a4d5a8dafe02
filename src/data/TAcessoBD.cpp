#include "data/TAcessoBD.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <utility>

#include "data/ConexaoBD.h"
#include "data/TSessaoQt.h"

namespace dados {

namespace {

// Whether a statement changes rows (its leading keyword), so that the driver
// can be asked how many: statements that define the schema change none, and
// asking after them only makes the driver print a warning.
bool mudaLinhas(const QString& sql) {
    static const QStringList palavras = {"insert", "update", "delete", "merge", "execute"};
    const QStringView texto = QStringView(sql).trimmed();
    qsizetype fim = 0;
    while (fim < texto.size() && !texto[fim].isSpace()) ++fim;
    for (const QString& palavra : palavras)
        if (texto.first(fim).compare(palavra, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

TAcessoBD::TAcessoBD(PrivateCreate) : m_executor(std::make_unique<TExecutorSQL>()) {}

TAcessoBD::TAcessoBD(const QSqlDatabase& banco) : TAcessoBD(std::make_unique<TSessaoQt>(banco)) {}

TAcessoBD::TAcessoBD(std::unique_ptr<TSessaoBD> sessao)
    : m_sessao(std::move(sessao)), m_executor(std::make_unique<TExecutorSQL>()) {}

TAcessoBD::~TAcessoBD() {
    if (m_emTransacao) encerraTransacao(false);
}

void TAcessoBD::setComponenteDataBase(const QSqlDatabase& banco) { setSessao(std::make_unique<TSessaoQt>(banco)); }

void TAcessoBD::setSessao(std::unique_ptr<TSessaoBD> sessao) {
    m_sessao = std::move(sessao);
    m_perdida = false;
}

QSqlDatabase TAcessoBD::ComponenteDataBase() const {
    const auto* qt = dynamic_cast<const TSessaoQt*>(m_sessao.get());
    return qt ? qt->Banco() : QSqlDatabase();
}

void TAcessoBD::falha(const QSqlError& erro) {
    EErroBancoDados e(erro);
    if (e.ehConexaoPerdida() && !m_perdida) {
        m_perdida = true;
        if (m_aoPerder) m_aoPerder(erro.text());
    }
    throw e;
}

void TAcessoBD::setExecutor(std::unique_ptr<TExecutorSQL> executor) { m_executor = std::move(executor); }

void TAcessoBD::verificaConexao() const {
    if (!m_sessao) throw EDriverSuppor();
    m_sessao->verificaUso();
}

// A failure of the connection goes through falha, which notes a lost one.
void TAcessoBD::naSessao(const std::function<void()>& passo) {
    try {
        passo();
    } catch (const EErroBancoDados& e) {
        falha(e.erro());
    }
}

TResultadoSQL TAcessoBD::roda(const QString& sql, const QVariantList& parametros, bool contarLinhas) {
    TResultadoSQL resultado;
    naSessao([&] { m_executor->executa(sql, [&] { resultado = m_sessao->executa(sql, parametros, contarLinhas); }); });
    return resultado;
}

TResultadoSQL TAcessoBD::executa(const QString& sql, const QVariantList& parametros, bool contarLinhas) {
    iniciaNoServidor();
    if (m_retendo && mudaLinhas(sql)) deixaDeReter();
    gravaGrupos();
    return roda(sql, parametros, contarLinhas);
}

void TAcessoBD::EscreveEmGrupo(const TEscritaEmGrupo& escrita, const QVariantList& parametros) {
    if (!EscritasEmGrupo()) {
        ExecutaSQL(escrita.sql(1), parametros);
        return;
    }
    if (m_retendo) {
        m_retidas.push_back({&escrita, parametros});
        return;
    }
    agrupa(escrita, parametros);
}

// The groups go to the server in the order they were begun, and a row goes
// after every row of its key already waiting, as if each went at once. A row
// joins its kind's group unless a group begun after that one holds its key:
// then the groups up to that one go first and the row begins a new group. A
// full group goes at once, after the groups begun before it that hold any of
// its keys.
void TAcessoBD::agrupa(const TEscritaEmGrupo& escrita, const QVariantList& parametros) {
    const QString chave =
        escrita.chaveDoFim > 0 ? parametros.value(parametros.size() - escrita.chaveDoFim).toString() : QString();
    auto proprio = std::ranges::find(m_grupos, &escrita, &TGrupoPendente::escrita);
    if (proprio != m_grupos.end() && !chave.isEmpty()) {
        const size_t ate = ateOUltimoCom(m_grupos.size(), {chave});
        if (ate > size_t(proprio - m_grupos.begin()) + 1) {
            gravaPrimeiros(ate);
            proprio = m_grupos.end();
        }
    }
    if (proprio == m_grupos.end()) proprio = m_grupos.insert(m_grupos.end(), TGrupoPendente{&escrita, {}, 0, {}});
    proprio->parametros += parametros;
    if (!chave.isEmpty()) proprio->chaves.insert(chave);
    if (++proprio->linhas < escrita.maximo) return;
    const size_t indice = size_t(proprio - m_grupos.begin());
    const size_t antes = ateOUltimoCom(indice, proprio->chaves);
    gravaPrimeiros(antes);
    gravaGrupo(indice - antes);
}

// How many groups, from the first, reach the last one before fim that holds
// any of these keys (0: none does).
size_t TAcessoBD::ateOUltimoCom(size_t fim, const QSet<QString>& chaves) const {
    for (size_t i = fim; i > 0; --i)
        if (m_grupos[i - 1].chaves.intersects(chaves)) return i;
    return 0;
}

// The transaction writes rows itself: the rows held back go first, grouped
// as if never held, and every later one joins them.
void TAcessoBD::deixaDeReter() {
    m_retendo = false;
    for (const TLinhaEmGrupo& linha : std::exchange(m_retidas, {})) agrupa(*linha.escrita, linha.parametros);
}

void TAcessoBD::iniciaNoServidor() {
    if (m_iniciadaNoServidor) return;
    naSessao([&] { m_sessao->iniciaTransacao(); });
    m_iniciadaNoServidor = true;
}

void TAcessoBD::gravaGrupos() { gravaPrimeiros(m_grupos.size()); }

void TAcessoBD::gravaPrimeiros(size_t n) {
    for (size_t i = 0; i < n; ++i) gravaGrupo(0);
}

// The group leaves the list before it runs: once it has failed, the commit
// is refused.
void TAcessoBD::gravaGrupo(size_t indice) {
    const TGrupoPendente pendente = std::move(m_grupos[indice]);
    m_grupos.erase(m_grupos.begin() + qsizetype(indice));
    iniciaNoServidor();
    try {
        roda(pendente.escrita->sql(pendente.linhas), pendente.parametros, false);
    } catch (const EErroBancoDados& e) {
        m_falhaDoGrupo = e.erro();
        throw;
    }
}

// A commit first sends the grouped writes that wait; it is refused once a
// group has failed.
void TAcessoBD::encerraTransacao(bool confirmar) {
    if (confirmar) {
        if (!m_retendo) gravaGrupos();
        if (m_falhaDoGrupo) falha(*m_falhaDoGrupo);
    }
    m_grupos.clear();
    m_falhaDoGrupo.reset();
    m_escritasEmGrupo = false;
    m_retendo = false;
    if (!confirmar) m_retidas.clear();
    const bool entregar = std::exchange(m_entregaAcoes, false);
    m_emTransacao = false;
    auto acoes = std::move(m_aposConfirmar);
    m_aposConfirmar.clear();
    if (std::exchange(m_iniciadaNoServidor, false)) {
        if (!confirmar)
            m_sessao->desfaz();
        else
            try {
                m_sessao->confirma();
            } catch (const EErroBancoDados& e) {
                m_sessao->desfaz();
                falha(e.erro());
            }
    }
    if (!confirmar) return;
    if (entregar)
        m_acoesEntregues = std::move(acoes);
    else
        for (auto& acao : acoes) acao();
}

void TAcessoBD::AposConfirmar(std::function<void()> acao) {
    if (m_emTransacao)
        m_aposConfirmar.push_back(std::move(acao));
    else
        acao();
}

void TAcessoBD::EmTransacao(const std::function<void()>& trabalho, bool escritasEmGrupo) {
    verificaConexao();
    if (m_emTransacao) {
        trabalho();
        return;
    }
    transacao(trabalho, {escritasEmGrupo, false, false});
}

TTransacaoRetida TAcessoBD::EmTransacaoRetendo(const std::function<void()>& trabalho, bool reterLinhas) {
    verificaConexao();
    if (m_emTransacao) throw std::logic_error("EmTransacaoRetendo runs no transaction inside another");
    m_acoesEntregues.clear();
    transacao(trabalho, {reterLinhas, reterLinhas, true});
    return {std::exchange(m_retidas, {}), std::exchange(m_acoesEntregues, {})};
}

void TAcessoBD::transacao(const std::function<void()>& trabalho, TModo modo) {
    int esperas = 0;
    for (int tentativa = 1;; ++tentativa) {
        QElapsedTimer tentativaDurou;
        tentativaDurou.start();
        if (m_perdida)
            throw EErroBancoDados(QSqlError({}, QStringLiteral("conexão com o banco de dados perdida"),
                                            QSqlError::ConnectionError, QStringLiteral("-902")));
        if (!modo.reter) iniciaNoServidor();
        m_emTransacao = true;
        m_escritasEmGrupo = modo.grupos;
        m_retendo = modo.reter;
        m_entregaAcoes = modo.entregar;
        m_retidas.clear();
        try {
            trabalho();
            encerraTransacao(true);
            return;
        } catch (const EErroBancoDados& e) {
            if (m_emTransacao) encerraTransacao(false);
            // Firebird answers a row lock waited out as it answers a conflict
            // (a deadlock), so an attempt that lasted the lock timeout counts
            // as a wait.
            if (tentativaDurou.elapsed() >= EsperaPorTrava() * 1000 - MargemDaEsperaMs) ++esperas;
            if (!e.ehDeadlock() || tentativa >= MaxTentativas || esperas >= MaxEsperasPorTrava) throw;
        } catch (...) {
            if (m_emTransacao) encerraTransacao(false);
            throw;
        }
        QThread::msleep(2);
    }
}

int TAcessoBD::ExecutaSQL(const QString& sql, const QVariantList& parametros) {
    int linhas = 0;
    EmTransacao([&] { linhas = executa(sql, parametros, mudaLinhas(sql)).linhasAlteradas; });
    return linhas;
}

TClientDataSet TAcessoBD::ExecutaLeitura(const QString& sql, const QVariantList& parametros) {
    TResultadoSQL resultado;
    EmTransacao([&] { resultado = executa(sql, parametros); });
    return TClientDataSet(resultado.campos, resultado.linhas);
}

}  // namespace dados
