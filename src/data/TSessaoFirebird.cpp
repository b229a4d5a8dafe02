/*
 * Holds one attachment, one transaction handle and the prepared statements that depend on them.
 * executa finds or prepares a command by its text and runs it in the current transaction, so
 * iniciaTransacao must come first. Client library calls leave their outcome in a status array,
 * which Verifica checks.
 */
#include "data/TSessaoFirebird.h"

#include <QMutexLocker>
#include <QThread>
#include <string>

#include "data/ClienteFirebird.h"
#include "data/ConexaoBD.h"
#include "platform/TerminationSignal.h"

namespace dados {

using namespace firebird;

namespace {

// The length takes a single byte, so a value may have at most 255 bytes. "ISO8859_1" is written as
// its tag, the byte 9 and nine characters.
void Item(std::string& bloco, char tag, const QByteArray& valor) {
    bloco += tag;
    bloco += char(valor.size());
    bloco.append(valor.constData(), size_t(valor.size()));
}

}  // namespace

TSessaoFirebird::TSessaoFirebird(const QString& nomeBanco, const TCredenciaisBD& credenciais)
    : m_thread(QThread::currentThread()) {
    std::string dpb(1, char(isc_dpb_version1));
    Item(dpb, isc_dpb_user_name, credenciais.usuario.toUtf8());
    Item(dpb, isc_dpb_password, credenciais.senha.toUtf8());
    Item(dpb, isc_dpb_lc_ctype, "ISO8859_1");
    const QByteArray nome = nomeBanco.toLocal8Bit();
    // Held until the constructor ends, so it covers both the attachment and the handler taken back
    // after it.
    QMutexLocker trava(&AberturaDeConexoes());
    isc_attach_database(m_status, 0, nome.constData(), &m_banco, short(dpb.size()), dpb.data());
    platform::TerminationSignal::takeBack();  // an attachment sets the client library's own handler
    // Checked only now, so that the handler is taken back even when the attachment failed.
    Verifica(m_status, "Error opening database");
}

TSessaoFirebird::~TSessaoFirebird() {
    // The order matters: the transaction and the statements belong to the attachment and must be
    // released before it is detached.
    desfaz();
    m_comandos.clear();
    isc_detach_database(m_status, &m_banco);
}

void TSessaoFirebird::verificaUso() const {
    if (!m_banco) throw EDriverSuppor();
    if (QThread::currentThread() != m_thread) throw EConexaoDeOutraThread();
}

void TSessaoFirebird::iniciaTransacao() {
    const QByteArray tpb = ParametrosDeTransacao();
    isc_start_transaction(m_status, &m_transacao, 1, &m_banco, unsigned(tpb.size()), tpb.constData());
    Verifica(m_status, "Could not start transaction");
}

void TSessaoFirebird::confirma() {
    // Success zeroes the handle; a failure leaves it set, so desfaz can still roll back.
    isc_commit_transaction(m_status, &m_transacao);
    Verifica(m_status, "Unable to commit transaction");
}

void TSessaoFirebird::desfaz() {
    if (!m_transacao) return;
    ISC_STATUS_ARRAY status;
    // A transaction that cannot be rolled back went with its connection.
    if (isc_rollback_transaction(status, &m_transacao)) m_transacao = 0;
}

// A statement is prepared the first time its text comes; one that fails to
// prepare is not kept.
TComandoFirebird& TSessaoFirebird::comando(const QString& sql) {
    if (auto it = m_comandos.find(sql); it != m_comandos.end()) return **it;
    // This ends every reference returned earlier; executa uses its own before another lookup can
    // happen.
    if (m_comandos.size() >= MaxComandos) m_comandos.clear();
    auto novo = std::make_shared<TComandoFirebird>(&m_banco, &m_transacao, sql);
    ++m_preparacoes;
    return **m_comandos.insert(sql, std::move(novo));
}

TResultadoSQL TSessaoFirebird::executa(const QString& sql, const QVariantList& parametros, bool contarLinhas) {
    return comando(sql).executa(&m_transacao, parametros, contarLinhas);
}

}  // namespace dados
