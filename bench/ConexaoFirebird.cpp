/*
 * Runs SQL through the Firebird client library and keeps each statement prepared for the life of
 * the connection. emTransacao opens the transaction that executa needs; executa finds the
 * statement by its text through preparado, copies the values into the buffers its descriptor
 * points to, and runs it. These calls share m_status, so verifica has to read it before the next
 * call overwrites it.
 */
#include "bench/ConexaoFirebird.h"

#include <QDateTime>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace bench {

namespace {

// The descriptor of a statement's parameters, for n of them.
using Descritor = std::unique_ptr<XSQLDA, decltype(&std::free)>;

// The structure ends in an array sized at allocation, hence calloc and a deleter that calls free.
// sqln is the room available; the library reports the number needed in sqld.
Descritor novoDescritor(int n) {
    Descritor d(static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n))), &std::free);
    if (!d) throw std::bad_alloc();
    d->version = SQLDA_VERSION1;
    d->sqln = short(n);
    return d;
}

// A parameter block: a version byte, then items of a tag, a length and the
// bytes.
void item(std::string& bloco, char tag, const QByteArray& valor) {
    // The length is a single byte, so valor must stay below 256 bytes.
    bloco += tag;
    bloco += char(valor.size());
    bloco.append(valor.constData(), size_t(valor.size()));
}

ISC_TIMESTAMP momento(const QDateTime& valor) {
    const QDate d = valor.date();
    const QTime t = valor.time();
    std::tm tm{};
    tm.tm_year = d.year() - 1900;
    tm.tm_mon = d.month() - 1;
    tm.tm_mday = d.day();
    tm.tm_hour = t.hour();
    tm.tm_min = t.minute();
    tm.tm_sec = t.second();
    ISC_TIMESTAMP ts;
    isc_encode_timestamp(&tm, &ts);
    // std::tm carries no milliseconds, so they are added afterwards: 250 ms adds 2500 units.
    ts.timestamp_time += ISC_TIME(t.msec()) * 10;  // in ten-thousandths of a second
    return ts;
}

// Puts valor into the parameter's buffer in the type the server asked for.
void preenche(XSQLVAR& v, const QVariant& valor) {
    *v.sqlind = valor.isNull() ? -1 : 0;
    if (valor.isNull()) return;
    // The low bit of sqltype only says that the value may be null; preparado sets it, so it is
    // masked off to compare types.
    switch (v.sqltype & ~1) {
        case SQL_VARYING:
        case SQL_TEXT: {
            // Latin-1 matches the connection's character set: one byte a character, comparable
            // with sqllen.
            const QByteArray texto = valor.toString().toLatin1();
            if (texto.size() > v.sqllen) throw ErroFirebird("a text longer than its column: " + texto.toStdString());
            if ((v.sqltype & ~1) == SQL_TEXT) {
                // A fixed-length column is filled up with blanks.
                std::memset(v.sqldata, ' ', size_t(v.sqllen));
                std::memcpy(v.sqldata, texto.constData(), size_t(texto.size()));
            } else {
                // A varying text starts with its length in two bytes: "abc" is stored as 3, then
                // its three bytes.
                const short n = short(texto.size());
                std::memcpy(v.sqldata, &n, sizeof n);
                std::memcpy(v.sqldata + sizeof n, texto.constData(), size_t(n));
            }
            return;
        }
        case SQL_SHORT: *reinterpret_cast<ISC_SHORT*>(v.sqldata) = ISC_SHORT(valor.toInt()); return;
        case SQL_LONG: *reinterpret_cast<ISC_LONG*>(v.sqldata) = ISC_LONG(valor.toInt()); return;
        case SQL_INT64: *reinterpret_cast<ISC_INT64*>(v.sqldata) = valor.toLongLong(); return;
        case SQL_TIMESTAMP: *reinterpret_cast<ISC_TIMESTAMP*>(v.sqldata) = momento(valor.toDateTime()); return;
    }
    throw ErroFirebird("a parameter of a type this connection does not bind: " + std::to_string(v.sqltype));
}

}  // namespace

// A prepared statement, its parameters' descriptor and their buffers.
struct ConexaoFirebird::Comando {
    isc_stmt_handle handle = 0;
    Descritor entrada{nullptr, &std::free};
    std::vector<std::vector<char>> dados;
    std::vector<ISC_SHORT> nulos;

    ~Comando() {
        // A status of its own, so that dropping a statement leaves the connection's error
        // untouched.
        ISC_STATUS_ARRAY status;
        if (handle) isc_dsql_free_statement(status, &handle, DSQL_drop);
    }
};

ConexaoFirebird::ConexaoFirebird(const QString& host, quint16 porta, const QString& arquivo, const QString& usuario,
                                 const QString& senha) {
    std::string dpb(1, char(isc_dpb_version1));
    item(dpb, isc_dpb_user_name, usuario.toUtf8());
    item(dpb, isc_dpb_password, senha.toUtf8());
    item(dpb, isc_dpb_lc_ctype, "ISO8859_1");
    const QByteArray nome = QString("%1/%2:%3").arg(host).arg(porta).arg(arquivo).toLocal8Bit();
    isc_attach_database(m_status, 0, nome.constData(), &m_banco, short(dpb.size()), dpb.data());
    verifica("attach");
}

ConexaoFirebird::~ConexaoFirebird() {
    // The order matters: the transaction ends and the statements are dropped while the connection
    // they belong to is still attached.
    if (m_transacao) isc_rollback_transaction(m_status, &m_transacao);
    m_comandos.clear();
    isc_detach_database(m_status, &m_banco);
}

void ConexaoFirebird::emTransacao(const std::function<void()>& trabalho) {
    std::string tpb = {char(isc_tpb_version3), char(isc_tpb_write), char(isc_tpb_read_committed),
                       char(isc_tpb_rec_version), char(isc_tpb_wait)};
    const ISC_LONG espera = esperaPorTravaS;  // little-endian, as the server reads it
    item(tpb, isc_tpb_lock_timeout, QByteArray(reinterpret_cast<const char*>(&espera), sizeof espera));
    isc_start_transaction(m_status, &m_transacao, 1, &m_banco, unsigned(tpb.size()), tpb.data());
    verifica("start transaction");
    try {
        trabalho();
        // Inside the try, so a failed commit is rolled back as well.
        confirma();
    } catch (...) {
        desfaz();
        throw;
    }
}

void ConexaoFirebird::confirma() {
    isc_commit_transaction(m_status, &m_transacao);
    verifica("commit");
}

void ConexaoFirebird::desfaz() {
    if (!m_transacao) return;
    // The local status keeps m_status as it was; a failure here is ignored because the first error
    // is already on its way to the caller.
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &m_transacao);
}

// The statement is prepared in the open transaction but, unlike a statement
// of the Qt driver, outlives it.
ConexaoFirebird::Comando& ConexaoFirebird::preparado(const QString& sql) {
    if (auto it = m_comandos.find(sql); it != m_comandos.end()) return **it;
    auto c = std::make_shared<Comando>();
    isc_dsql_allocate_statement(m_status, &m_banco, &c->handle);
    verifica("allocate statement");
    const QByteArray texto = sql.toLatin1();
    isc_dsql_prepare(m_status, &m_transacao, &c->handle, 0, texto.constData(), SQL_DIALECT_V6, nullptr);
    verifica("prepare");
    // Starts with room for one parameter. For a statement with five, the first describe sets sqld
    // to 5, and a descriptor of that size is described again.
    c->entrada = novoDescritor(1);
    isc_dsql_describe_bind(m_status, &c->handle, SQL_DIALECT_V6, c->entrada.get());
    verifica("describe parameters");
    if (c->entrada->sqld > c->entrada->sqln) {
        c->entrada = novoDescritor(c->entrada->sqld);
        isc_dsql_describe_bind(m_status, &c->handle, SQL_DIALECT_V6, c->entrada.get());
        verifica("describe parameters");
    }
    const int n = c->entrada->sqld;
    c->dados.resize(size_t(n));
    c->nulos.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = c->entrada->sqlvar[i];
        v.sqltype |= 1;  // every parameter may be null
        // The extra two bytes hold the length in front of a varying text.
        c->dados[size_t(i)].resize(size_t(v.sqllen) + sizeof(short));
        // These pointers stay valid because the vectors are not resized again and the Comando
        // itself does not move.
        v.sqldata = c->dados[size_t(i)].data();
        v.sqlind = &c->nulos[size_t(i)];
    }
    // Stored only once complete; a failure above drops the half-made statement and the next call
    // prepares it afresh.
    return **m_comandos.insert(sql, std::move(c));
}

void ConexaoFirebird::executa(const QString& sql, const QVariantList& parametros) {
    Comando& c = preparado(sql);
    if (parametros.size() != c.entrada->sqld)
        throw ErroFirebird(
            QString("%1 values for %2 parameters").arg(parametros.size()).arg(c.entrada->sqld).toStdString());
    for (int i = 0; i < c.entrada->sqld; ++i) preenche(c.entrada->sqlvar[i], parametros[i]);
    isc_dsql_execute(m_status, &m_transacao, &c.handle, SQLDA_VERSION1, c.entrada.get());
    verifica("execute");
}

void ConexaoFirebird::verifica(const char* onde) {
    // An error is a leading 1 followed by a code other than zero; warnings pass.
    if (m_status[0] != 1 || m_status[1] == 0) return;
    std::string mensagem = std::string(onde) + ":";
    char linha[512];
    // fb_interpret moves s forward, one message line a call, until nothing is left.
    const ISC_STATUS* s = m_status;
    while (fb_interpret(linha, sizeof linha, &s)) mensagem += std::string(" ") + linha;
    throw ErroFirebird(mensagem);
}

}  // namespace bench
