#include "data/TAcessoBD.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <algorithm>
#include <utility>

#include "data/ConexaoBD.h"

namespace dados {

EErroBancoDados::EErroBancoDados(const QSqlError& erro) : std::runtime_error(erro.text().toStdString()), m_erro(erro) {}

namespace {

bool falaDe(const QSqlError& erro, const char* texto) {
    return erro.databaseText().contains(QLatin1String(texto), Qt::CaseInsensitive) ||
           erro.driverText().contains(QLatin1String(texto), Qt::CaseInsensitive);
}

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

// Firebird's class of errors for a connection that no longer works (network
// errors, lost connection, shutdown) is SQLCODE -902, which the driver gives
// as the native code.
bool EErroBancoDados::ehConexaoPerdida() const { return m_erro.nativeErrorCode() == QLatin1String("-902"); }

bool EErroBancoDados::ehDeadlock() const { return falaDe(m_erro, "deadlock") || falaDe(m_erro, "lock time-out"); }

TAcessoBD::TAcessoBD(PrivateCreate) : m_executor(std::make_unique<TExecutorSQL>()) {}

TAcessoBD::TAcessoBD(const QSqlDatabase& banco) : m_banco(banco), m_executor(std::make_unique<TExecutorSQL>()) {}

TAcessoBD::~TAcessoBD() {
    if (m_emTransacao) encerraTransacao(false);
}

void TAcessoBD::setComponenteDataBase(const QSqlDatabase& banco) {
    m_preparadas.clear();
    m_banco = banco;
    m_perdida = false;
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
    if (!m_banco.isValid() || m_banco.driverName() != "QIBASE" || !m_banco.isOpen()) throw EDriverSuppor();
    if (m_banco.driver()->thread() != QThread::currentThread()) throw EConexaoDeOutraThread();
}

// Statements are prepared within the transaction that runs them: the Firebird
// driver ties a prepared statement to the transaction it first ran in.
QSqlQuery& TAcessoBD::preparada(const QString& sql) {
    auto it = m_preparadas.find(sql);
    if (it == m_preparadas.end()) {
        auto query = std::make_shared<QSqlQuery>(m_banco);
        query->setForwardOnly(true);
        if (!query->prepare(sql)) falha(query->lastError());
        it = m_preparadas.insert(sql, query);
    }
    return **it;
}

QSqlQuery& TAcessoBD::executa(const QString& sql, const QVariantList& parametros) {
    iniciaNoServidor();
    if (m_retendo && mudaLinhas(sql)) deixaDeReter();
    gravaGrupos();
    QSqlQuery& query = preparada(sql);
    for (int i = 0; i < parametros.size(); ++i) query.bindValue(i, parametros[i]);
    if (!m_executor->executa(query)) falha(query.lastError());
    return query;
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

void TAcessoBD::agrupa(const TEscritaEmGrupo& escrita, const QVariantList& parametros) {
    const QString chave =
        escrita.chaveDoFim > 0 ? parametros.value(parametros.size() - escrita.chaveDoFim).toString() : QString();
    if (!chave.isEmpty())
        for (TGrupoPendente& outro : m_grupos)
            if (outro.escrita != &escrita && outro.chaves.contains(chave)) gravaGrupo(outro);
    auto grupo = std::ranges::find(m_grupos, &escrita, &TGrupoPendente::escrita);
    if (grupo == m_grupos.end()) grupo = m_grupos.insert(m_grupos.end(), TGrupoPendente{&escrita, {}, 0, {}});
    grupo->parametros += parametros;
    if (!chave.isEmpty()) grupo->chaves.insert(chave);
    if (++grupo->linhas >= escrita.maximo) gravaGrupo(*grupo);
}

// The transaction writes rows itself: the rows held back go first, grouped
// as if never held, and every later one joins them.
void TAcessoBD::deixaDeReter() {
    m_retendo = false;
    for (const TLinhaEmGrupo& linha : std::exchange(m_retidas, {})) agrupa(*linha.escrita, linha.parametros);
}

void TAcessoBD::iniciaNoServidor() {
    if (m_iniciadaNoServidor) return;
    if (!m_banco.transaction()) falha(m_banco.lastError());
    m_iniciadaNoServidor = true;
}

void TAcessoBD::gravaGrupos() {
    for (TGrupoPendente& grupo : m_grupos) gravaGrupo(grupo);
}

void TAcessoBD::gravaGrupo(TGrupoPendente& pendente) {
    if (pendente.linhas == 0) return;
    iniciaNoServidor();
    const QVariantList parametros = std::exchange(pendente.parametros, {});
    const int linhas = std::exchange(pendente.linhas, 0);
    pendente.chaves.clear();
    try {
        QSqlQuery& query = preparada(pendente.escrita->sql(linhas));
        for (int i = 0; i < parametros.size(); ++i) query.bindValue(i, parametros[i]);
        if (!m_executor->executa(query)) falha(query.lastError());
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
    m_preparadas.clear();
    m_emTransacao = false;
    auto acoes = std::move(m_aposConfirmar);
    m_aposConfirmar.clear();
    if (std::exchange(m_iniciadaNoServidor, false)) {
        const bool ok = confirmar ? m_banco.commit() : m_banco.rollback();
        if (confirmar && !ok) {
            const QSqlError erro = m_banco.lastError();
            m_banco.rollback();
            falha(erro);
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
    EmTransacao([&] {
        QSqlQuery& query = executa(sql, parametros);
        linhas = mudaLinhas(sql) ? query.numRowsAffected() : 0;
    });
    return linhas;
}

TClientDataSet TAcessoBD::ExecutaLeitura(const QString& sql, const QVariantList& parametros) {
    QStringList campos;
    QList<QVariantList> linhas;
    EmTransacao([&] {
        campos.clear();
        linhas.clear();
        QSqlQuery& query = executa(sql, parametros);
        const QSqlRecord registro = query.record();
        for (int i = 0; i < registro.count(); ++i) campos << registro.fieldName(i);
        while (query.next()) {
            QVariantList linha;
            linha.reserve(campos.size());
            for (int i = 0; i < campos.size(); ++i) linha << query.value(i);
            linhas << linha;
        }
        // A row that failed to come (the server's error while fetching it)
        // ends the rows too: it is an error, not the end of the result.
        if (query.lastError().isValid()) falha(query.lastError());
        query.finish();
    });
    return TClientDataSet(campos, linhas);
}

}  // namespace dados
