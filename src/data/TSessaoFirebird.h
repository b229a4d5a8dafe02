#pragma once

#include <ibase.h>

#include <QHash>
#include <QString>
#include <memory>

#include "data/TComandoFirebird.h"
#include "data/TConfigArquivoIniDAO.h"
#include "data/TSessaoBD.h"

class QThread;

namespace dados {

// A connection of our own over the Firebird client library: each statement
// text is prepared once and kept for the later transactions of the
// connection (Qt's driver prepares it again in each), and each transaction
// starts with the parameters of every transaction of the program (see
// ParametrosDeTransacao). Values are bound and columns read as Qt's driver
// does, so the rows stored are the same either way.
class TSessaoFirebird : public TSessaoBD {
public:
    // Statements kept at most; should more texts come, the kept ones are
    // dropped and prepared again as they come back.
    static constexpr int MaxComandos = 500;

    // Opens the database by the name Firebird gives it ("host/port:file" on a
    // server, the bare file on the embedded engine) in character set
    // ISO8859_1. Throws EErroBancoDados, whose message never holds the
    // password.
    TSessaoFirebird(const QString& nomeBanco, const TCredenciaisBD& credenciais);
    // Rolls back the open transaction and closes the connection.
    ~TSessaoFirebird() override;
    TSessaoFirebird(const TSessaoFirebird&) = delete;
    TSessaoFirebird& operator=(const TSessaoFirebird&) = delete;

    void verificaUso() const override;
    void iniciaTransacao() override;
    void confirma() override;
    void desfaz() override;
    TResultadoSQL executa(const QString& sql, const QVariantList& parametros, bool contarLinhas) override;

    // Statements prepared since the connection opened.
    int Preparacoes() const { return m_preparacoes; }

private:
    TComandoFirebird& comando(const QString& sql);

    ISC_STATUS_ARRAY m_status{};
    isc_db_handle m_banco = 0;
    isc_tr_handle m_transacao = 0;
    QThread* m_thread;
    QHash<QString, std::shared_ptr<TComandoFirebird>> m_comandos;
    int m_preparacoes = 0;
};

}  // namespace dados
