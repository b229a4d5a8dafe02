#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "data/TClientDataSet.h"
#include "data/TExecutorSQL.h"
#include "data/TSessaoBD.h"
#include "data/TSingleton.h"

namespace dados {

// A write of one row that may go to the server together with others of its
// kind, in one statement: sql(n) is the statement for n rows, whose
// parameters are the rows' own one row after another. One object per kind,
// which lives as long as the program.
struct TEscritaEmGrupo {
    int maximo;  // rows in one statement at most
    std::function<QString(int linhas)> sql;
    // The row's key is its chaveDoFim-th value from the end (0: rows have no
    // key): rows of the same key keep their order across kinds.
    int chaveDoFim = 0;
};

// One row of a grouped write, as held back by a transaction that leaves its
// grouped writes to another connection (see EmTransacaoRetendo).
struct TLinhaEmGrupo {
    const TEscritaEmGrupo* escrita;
    QVariantList parametros;
};

// What a transaction run by EmTransacaoRetendo leaves to its caller: the
// grouped rows it held back, in the order written (empty when it wrote them
// itself), and what was to run once they are committed.
struct TTransacaoRetida {
    std::vector<TLinhaEmGrupo> linhas;
    std::vector<std::function<void()>> aposConfirmar;
};

// Access to the shared Firebird database through one connection (a
// TSessaoBD: Qt's driver, or our own over the client library). getInstance()
// is the main thread's access object, handed the program's connection; a
// thread that needs the database opens a connection of its own and makes an
// access object for it. Either refuses to run on another thread than the one
// that opened its connection. Values always reach SQL as bound parameters.
// Every statement runs inside a transaction: a lone statement in one of its
// own, or the statements of EmTransacao together, so an event and its
// device's last-event mark are stored together, and events that arrive
// together share one commit. Each statement text is prepared once and reused,
// within the transaction or, where the connection allows it, beyond.
//
// A deadlock (an update conflicting with another connection's) rolls the
// transaction back and runs it again, up to MaxTentativas attempts, 2 ms
// apart; a statement that waited for another connection's row lock until the
// lock timeout (see DefineEsperaPorTrava) is handled the same way, but runs at
// most MaxEsperasPorTrava times, so the wait is bounded. A last failure, and
// any other error at once (primary-key violations included: waiting cannot
// cure them), is rolled back and thrown as EErroBancoDados, never swallowed.
class TAcessoBD : public TSingleton<TAcessoBD> {
public:
    static constexpr int MaxTentativas = 100;
    static constexpr int MaxEsperasPorTrava = 3;
    static constexpr int MargemDaEsperaMs = 100;  // an attempt this close to the lock timeout waited it out

    TAcessoBD() { throw EAcessoDireto(); }
    explicit TAcessoBD(PrivateCreate);
    // The access object of a connection the calling thread opened.
    explicit TAcessoBD(const QSqlDatabase& banco);
    explicit TAcessoBD(std::unique_ptr<TSessaoBD> sessao);
    ~TAcessoBD();

    // A new connection also ends a loss (see ConexaoPerdida).
    void setComponenteDataBase(const QSqlDatabase& banco);
    void setSessao(std::unique_ptr<TSessaoBD> sessao);

    // Once a statement found the connection lost, every transaction fails at
    // once, without reaching the driver, until setComponenteDataBase hands a
    // new connection; aoPerder is called at that moment, once.
    bool ConexaoPerdida() const { return m_perdida; }
    void setAoPerderConexao(std::function<void(const QString& erro)> aoPerder) { m_aoPerder = std::move(aoPerder); }
    // The connection through Qt's driver; none when the connection is another.
    QSqlDatabase ComponenteDataBase() const;

    // Runs a statement; answers the number of rows it changed.
    int ExecutaSQL(const QString& sql, const QVariantList& parametros = {});
    // Runs a query and answers all its rows.
    TClientDataSet ExecutaLeitura(const QString& sql, const QVariantList& parametros = {});

    // Runs trabalho inside one transaction (joining the current one when
    // called from inside another). On a deadlock trabalho runs again, so what
    // it changes outside the database must wait for the commit: see
    // AposConfirmar. With escritasEmGrupo the transaction's grouped writes
    // wait to go several at a time (see EscreveEmGrupo).
    void EmTransacao(const std::function<void()>& trabalho, bool escritasEmGrupo = false);
    bool EmTransacaoAberta() const { return m_emTransacao; }
    bool EscritasEmGrupo() const { return m_emTransacao && m_escritasEmGrupo; }

    // Runs trabalho like EmTransacao, but what was to run after the commit is
    // handed back instead of run, and, with reterLinhas, the grouped writes
    // are held back for another connection to write and commit: a row written
    // in a group waits, as in a transaction with grouped writes, but is not
    // sent; reads run here (they do not see the rows held back). Should
    // trabalho change rows itself, the rows held back so far go first, here,
    // and so does every grouped row after them: this connection then commits
    // them all and hands back none. The server's transaction starts with the
    // first statement, so work that runs none costs no round trip. Without
    // reterLinhas every row is written at once, alone.
    TTransacaoRetida EmTransacaoRetendo(const std::function<void()>& trabalho, bool reterLinhas = true);
    // Inside EmTransacaoRetendo: the rows held back so far and the actions
    // waiting for the commit so far (to tell what each part of trabalho left).
    size_t LinhasRetidas() const { return m_retidas.size(); }
    size_t AcoesRetidas() const { return m_aposConfirmar.size(); }
    // Sends the grouped writes that wait now, before the commit (whoever
    // commits after a long write can then say the rows are written).
    void EnviaGrupos() { gravaGrupos(); }

    // In a transaction with grouped writes, the row waits and goes with the
    // rows of the same kind written after it, up to escrita.maximo in one
    // statement (one round trip to the server): before any other statement
    // of this connection and before the commit, so every other statement
    // sees them. The rows of one kind keep their order; the kinds are sent
    // in the order they first came, so kinds written in groups must not
    // depend on each other's order (they write other tables, or other
    // columns). Once a group has failed the transaction cannot be committed:
    // its commit is refused with that group's error, even when whoever ran
    // the statement that sent the group caught it. A row whose key waits in
    // a group of another kind sends that group first. Elsewhere the row is
    // written at once, alone.
    void EscreveEmGrupo(const TEscritaEmGrupo& escrita, const QVariantList& parametros);

    // Runs acao once the open transaction is committed, in the order given;
    // it is dropped when the transaction is rolled back. Outside a
    // transaction it runs at once. Acknowledgements and the in-memory marks
    // that follow a stored row (such as a device's last event) go here, so
    // nothing claims a row that was not committed.
    void AposConfirmar(std::function<void()> acao);

    void setExecutor(std::unique_ptr<TExecutorSQL> executor);

private:
    // The rows of one kind of grouped write that wait.
    struct TGrupoPendente {
        const TEscritaEmGrupo* escrita = nullptr;
        QVariantList parametros;
        int linhas = 0;
        QSet<QString> chaves;  // of its rows
    };

    void verificaConexao() const;
    struct TModo {
        bool grupos;    // grouped writes
        bool reter;     // grouped rows held back, the server's transaction started by the first statement
        bool entregar;  // the actions after the commit handed back
    };
    void transacao(const std::function<void()>& trabalho, TModo modo);
    void iniciaNoServidor();
    void agrupa(const TEscritaEmGrupo& escrita, const QVariantList& parametros);
    void deixaDeReter();
    TResultadoSQL executa(const QString& sql, const QVariantList& parametros, bool contarLinhas = false);
    TResultadoSQL roda(const QString& sql, const QVariantList& parametros, bool contarLinhas);
    void naSessao(const std::function<void()>& passo);
    void encerraTransacao(bool confirmar);
    void gravaGrupos();
    size_t ateOUltimoCom(size_t fim, const QSet<QString>& chaves) const;
    void gravaPrimeiros(size_t n);
    void gravaGrupo(size_t indice);
    [[noreturn]] void falha(const QSqlError& erro);

    std::unique_ptr<TSessaoBD> m_sessao;
    std::unique_ptr<TExecutorSQL> m_executor;
    std::vector<std::function<void()>> m_aposConfirmar;  // of the open transaction
    // The grouped writes that wait, one group a kind in the order the groups
    // were begun, and the error of a group that failed, of the open transaction.
    std::vector<TGrupoPendente> m_grupos;
    std::optional<QSqlError> m_falhaDoGrupo;
    bool m_escritasEmGrupo = false;
    // EmTransacaoRetendo: the grouped rows held back, whether rows are being
    // held back, and whether the actions after the commit are handed back.
    std::vector<TLinhaEmGrupo> m_retidas;
    bool m_retendo = false;
    bool m_entregaAcoes = false;
    std::vector<std::function<void()>> m_acoesEntregues;
    bool m_emTransacao = false;
    bool m_iniciadaNoServidor = false;  // the open transaction has started on the server
    bool m_perdida = false;
    std::function<void(const QString&)> m_aoPerder;
};

}  // namespace dados
