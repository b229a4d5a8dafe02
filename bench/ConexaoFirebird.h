#pragma once

#include <ibase.h>

#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// A thin connection of our own over the Firebird client library's own calls,
// for comparing it with the Qt driver behind dados::TAcessoBD: it does what
// the driver cannot, prepare a statement once and run it in every later
// transaction, and start each transaction with parameters of our choosing.
// Values always go as bound parameters. A connection belongs to the thread
// that made it. Every failure throws ErroFirebird with the server's message;
// a transaction that fails is rolled back.
namespace bench {

class ErroFirebird : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConexaoFirebird {
public:
    ConexaoFirebird(const QString& host, quint16 porta, const QString& arquivo, const QString& usuario,
                    const QString& senha);
    ~ConexaoFirebird();
    ConexaoFirebird(const ConexaoFirebird&) = delete;
    ConexaoFirebird& operator=(const ConexaoFirebird&) = delete;

    // Runs trabalho in one transaction: read committed (the latest committed
    // version of a row, never waiting for its writer), waiting at most
    // esperaPorTravaS seconds for another transaction's row lock.
    void emTransacao(const std::function<void()>& trabalho);
    // Runs sql with these values; its text is prepared the first time only.
    void executa(const QString& sql, const QVariantList& parametros);

    int esperaPorTravaS = 1;

private:
    struct Comando;

    Comando& preparado(const QString& sql);
    void confirma();
    void desfaz();
    void verifica(const char* onde);

    ISC_STATUS_ARRAY m_status{};
    isc_db_handle m_banco = 0;
    isc_tr_handle m_transacao = 0;
    QHash<QString, std::shared_ptr<Comando>> m_comandos;
};

}  // namespace bench
