/*
 * Prepares one SQL statement through the Firebird client library and runs it as often as asked.
 * The constructor allocates, prepares and describes the statement, then points its descriptors at
 * buffers this object owns. From then on executa fills the input buffers, runs the statement and
 * copies rows out of the output ones. Library calls report into the shared m_status, so a failure
 * has to be read before the next call overwrites it.
 */
#include "data/TComandoFirebird.h"

#include <stdexcept>

#include "data/ClienteFirebird.h"

namespace dados {

using namespace firebird;

namespace {

constexpr unsigned short Dialeto = SQL_DIALECT_V6;

// Makes a zeroed descriptor with room for n variables, at least one. sqln tells the library that
// capacity; the memory comes from calloc because Descritor releases it with std::free.
XSQLDA* NovoDescritor(int n) {
    auto* d = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(std::max(n, 1))));
    if (!d) throw std::bad_alloc();
    d->version = SQLDA_VERSION1;
    d->sqln = short(std::max(n, 1));
    return d;
}

// The integer of an info item that follows its tag: two bytes of length,
// then the value.
int ValorDoItem(const char*& p) {
    // Both numbers are little-endian, and p is moved past them for the caller: bytes 04 00 07 00
    // 00 00 give length 4 and value 7, leaving p six bytes further on, at the next tag.
    const short tamanho = short(isc_vax_integer(p, 2));
    p += 2;
    const int valor = int(isc_vax_integer(p, tamanho));
    p += tamanho;
    return valor;
}

}  // namespace

// A statement that cannot be prepared is freed at once.
TComandoFirebird::TComandoFirebird(isc_db_handle* banco, isc_tr_handle* transacao, const QString& sql)
    : m_entrada(NovoDescritor(1), &std::free), m_saida(NovoDescritor(1), &std::free) {
    try {
        prepara(banco, transacao, sql);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the statement handle must be
        // dropped here; the descriptors free themselves.
        libera();
        throw;
    }
}

TComandoFirebird::~TComandoFirebird() { libera(); }

void TComandoFirebird::libera() {
    // The handle is still 0 when the allocation itself failed, and then there is nothing to drop.
    if (m_comando) isc_dsql_free_statement(m_status, &m_comando, DSQL_drop);
}

void TComandoFirebird::prepara(isc_db_handle* banco, isc_tr_handle* transacao, const QString& sql) {
    isc_dsql_allocate_statement(m_status, banco, &m_comando);
    Verifica(m_status, "Could not allocate statement");
    const QByteArray texto = sql.toLatin1();
    // Length 0 means the text ends at its null byte. This call also describes the columns into
    // m_saida, as far as they fit.
    isc_dsql_prepare(m_status, transacao, &m_comando, 0, texto.constData(), Dialeto, m_saida.get());
    Verifica(m_status, "Could not prepare statement");
    descreve(m_saida, false);
    descreve(m_entrada, true);
    m_tipo = tipoDoComando();
    for (int i = 0; i < m_saida->sqld; ++i) {
        const XSQLVAR& v = m_saida->sqlvar[i];
        // The alias is the AS name, or the column's own name without one; it is not
        // null-terminated, hence the explicit length.
        m_campos << QString::fromLatin1(v.aliasname, v.aliasname_length).simplified();
    }
}

// The descriptor of the statement's parameters or columns, as many as it
// has, each with a buffer of its own; a type not handled is refused here.
void TComandoFirebird::descreve(Descritor& descritor, bool entrada) {
    const auto pede = [&] {
        if (entrada)
            isc_dsql_describe_bind(m_status, &m_comando, Dialeto, descritor.get());
        else
            isc_dsql_describe(m_status, &m_comando, Dialeto, descritor.get());
        Verifica(m_status, entrada ? "Could not describe input statement" : "Could not describe statement");
    };
    // The output was already described by the prepare call, so only the parameters need a first
    // request.
    if (entrada) pede();
    // sqld is how many the statement has, sqln how many fit: a query of 5 columns comes back with
    // sqld 5 and sqln 1, so a descriptor for 5 replaces the first and is described again.
    if (descritor->sqld > descritor->sqln) {
        descritor.reset(NovoDescritor(descritor->sqld));
        pede();
    }
    preparaBuffers(*descritor, entrada ? m_bufEntrada : m_bufSaida, entrada);
}

void TComandoFirebird::preparaBuffers(XSQLDA& descritor, TBuffers& buffers, bool entrada) {
    const auto n = size_t(descritor.sqld);
    // Sized before the loop because sqlind keeps the address of an element of nulos: growing that
    // vector later would leave the pointers dangling.
    buffers.dados.resize(n);
    buffers.nulos.resize(n);
    for (size_t i = 0; i < n; ++i) {
        XSQLVAR& v = descritor.sqlvar[i];
        // The low bit of sqltype only marks a nullable value, so the message masks it off: 449 is
        // reported as type 448.
        if (!TipoSuportado(v))
            throw EErroBancoDados(QSqlError(
                "Could not prepare statement",
                QString("%1 %2 of type %3 (scale %4) is not handled by this connection")
                    .arg(entrada ? "parameter" : "column")
                    .arg(entrada ? QString::number(i + 1) : QString::fromLatin1(v.aliasname, v.aliasname_length))
                    .arg(v.sqltype & ~1)
                    .arg(v.sqlscale),
                QSqlError::StatementError));
        if (entrada) v.sqltype |= 1;  // every parameter may be null
        buffers.dados[i].resize(TamanhoDoBuffer(v));
        v.sqldata = buffers.dados[i].data();
        v.sqlind = &buffers.nulos[i];
    }
}

int TComandoFirebird::tipoDoComando() {
    const char item = isc_info_sql_stmt_type;
    char resposta[16];
    isc_dsql_sql_info(m_status, &m_comando, 1, &item, sizeof resposta, resposta);
    Verifica(m_status, "Could not get query info");
    // The reply starts with the item's tag, one byte, which is skipped to reach its length and
    // value.
    const char* p = resposta + 1;
    return ValorDoItem(p);
}

// The rows the last execution changed, counted as Qt's driver counts them:
// those of the statement's own kind, or all of them for a procedure or a block.
int TComandoFirebird::linhasAlteradas() {
    int contagem;
    switch (m_tipo) {
        case isc_info_sql_stmt_select: contagem = isc_info_req_select_count; break;
        case isc_info_sql_stmt_insert: contagem = isc_info_req_insert_count; break;
        case isc_info_sql_stmt_update: contagem = isc_info_req_update_count; break;
        case isc_info_sql_stmt_delete: contagem = isc_info_req_delete_count; break;
        // 0 selects no single counter: the loop below then adds up inserts, updates and deletes.
        case isc_info_sql_stmt_exec_procedure: contagem = 0; break;
        default: return -1;
    }
    const char item = isc_info_sql_records;
    char resposta[64];
    isc_dsql_sql_info(m_status, &m_comando, 1, &item, sizeof resposta, resposta);
    Verifica(m_status, "Could not get statement info");
    int linhas = -1;
    // Three bytes are skipped, the tag and length of the whole reply; tagged counts follow up to
    // isc_info_end.
    for (const char* p = resposta + 3; *p != isc_info_end;) {
        const char tipo = *p++;
        const int valor = ValorDoItem(p);
        const bool mudanca =
            tipo == isc_info_req_insert_count || tipo == isc_info_req_update_count || tipo == isc_info_req_delete_count;
        // The max drops the initial -1, which stays only if no count is found: counts of 2, 1 and
        // 0 take linhas to 2, 3 and 3.
        if (contagem == 0 && mudanca)
            linhas = std::max(linhas, 0) + valor;
        else if (tipo == contagem)
            return valor;
    }
    return linhas;
}

// Reads the row now in the output buffers, so it must be called before the next fetch or execution
// overwrites them.
QVariantList TComandoFirebird::linha() const {
    QVariantList valores;
    valores.reserve(m_saida->sqld);
    for (int i = 0; i < m_saida->sqld; ++i) valores << LeColuna(m_saida->sqlvar[i]);
    return valores;
}

void TComandoFirebird::leLinhas(TResultadoSQL& resultado) {
    for (;;) {
        const ISC_STATUS r = isc_dsql_fetch(m_status, &m_comando, Dialeto, m_saida.get());
        // 100 is the library's code for no more rows, not an error.
        if (r == 100) break;
        if (r != 0) {
            const std::optional<QSqlError> erro = Erro(m_status, "Could not fetch next item");
            // Closing the cursor reports into a status of its own, apart from the fetch error.
            // DSQL_close ends only the cursor; the statement stays prepared for another run.
            ISC_STATUS_ARRAY status;
            isc_dsql_free_statement(status, &m_comando, DSQL_close);
            throw EErroBancoDados(erro.value_or(QSqlError("Could not fetch next item")));
        }
        resultado.linhas << linha();
    }
    isc_dsql_free_statement(m_status, &m_comando, DSQL_close);
    Verifica(m_status, "Unable to close statement");
}

TResultadoSQL TComandoFirebird::executa(isc_tr_handle* transacao, const QVariantList& parametros, bool contarLinhas) {
    // Too many values are refused, but missing ones are not: with 2 values for 3 parameters,
    // value(2) below yields an invalid QVariant for the third.
    if (parametros.size() > m_entrada->sqld)
        throw EErroBancoDados(
            QSqlError("Unable to execute query",
                      QString("%1 values for %2 parameters").arg(parametros.size()).arg(m_entrada->sqld),
                      QSqlError::StatementError));
    for (int i = 0; i < m_entrada->sqld; ++i)
        PreencheParametro(m_entrada->sqlvar[i], parametros.value(i), m_bufEntrada.dados[size_t(i)]);
    TResultadoSQL resultado;
    resultado.campos = m_campos;
    // A procedure that has output columns answers one row straight into m_saida through
    // isc_dsql_execute2, so there is no cursor to fetch from or close.
    const bool cursor = m_saida->sqld > 0 && m_tipo != isc_info_sql_stmt_exec_procedure;
    if (m_saida->sqld > 0 && !cursor)
        isc_dsql_execute2(m_status, transacao, &m_comando, Dialeto, m_entrada.get(), m_saida.get());
    else
        isc_dsql_execute(m_status, transacao, &m_comando, Dialeto, m_entrada.get());
    Verifica(m_status, "Unable to execute query");
    if (contarLinhas) resultado.linhasAlteradas = linhasAlteradas();
    if (cursor)
        leLinhas(resultado);
    else if (m_saida->sqld > 0)
        resultado.linhas << linha();
    return resultado;
}

}  // namespace dados
