#pragma once

#include <QList>
#include <QSqlError>
#include <QStringList>
#include <QVariantList>
#include <stdexcept>

namespace dados {

// The connection handed to the access object is not an open Firebird connection.
class EDriverSuppor : public std::runtime_error {
public:
    EDriverSuppor() : std::runtime_error("Driver de conexão não suportado!") {}
};

// A statement that failed for good: after the retries for a deadlock, or at
// once for any other error. Nothing it was part of was committed. The error's
// native code is Firebird's SQLCODE, its database text the server's messages.
class EErroBancoDados : public std::runtime_error {
public:
    explicit EErroBancoDados(const QSqlError& erro);
    const QSqlError& erro() const { return m_erro; }
    // A deadlock: an update that met another connection's, or a wait for a
    // row lock that ran out. Running the transaction again may succeed.
    bool ehDeadlock() const;
    // The connection to the database is gone (the server stopped or is out
    // of reach, the database was shut down): only a new connection helps.
    bool ehConexaoPerdida() const;

private:
    QSqlError m_erro;
};

// A connection used by a thread other than the one that opened it: each
// thread that needs the database owns a connection and an access object of
// its own.
class EConexaoDeOutraThread : public std::logic_error {
public:
    EConexaoDeOutraThread() : std::logic_error("a database connection is used only by the thread that opened it") {}
};

// What one statement answered: its columns (named as the query names them,
// upper case unless quoted) and rows, and, when asked, the rows it changed.
struct TResultadoSQL {
    QStringList campos;
    QList<QVariantList> linhas;
    int linhasAlteradas = 0;
};

// One connection to the database, as the access object (TAcessoBD) uses it:
// one transaction at a time, statements with bound values. Every failure is
// thrown as EErroBancoDados. Which statements stay prepared, and for how
// long, is the connection's own business.
class TSessaoBD {
public:
    virtual ~TSessaoBD() = default;

    // Throws EDriverSuppor when the connection is not open, and
    // EConexaoDeOutraThread when called from another thread than the one
    // that opened it.
    virtual void verificaUso() const = 0;

    virtual void iniciaTransacao() = 0;
    virtual void confirma() = 0;
    // Never throws: a transaction that cannot be rolled back is lost anyway.
    virtual void desfaz() = 0;

    // Runs sql in the open transaction with these values for its parameters,
    // reading its rows when it has any; with contarLinhas it also answers the
    // number of rows it changed.
    virtual TResultadoSQL executa(const QString& sql, const QVariantList& parametros, bool contarLinhas) = 0;
};

}  // namespace dados
