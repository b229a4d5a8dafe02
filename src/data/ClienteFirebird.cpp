/*
 * Translates between Qt values and the XSQLVAR descriptors of the Firebird client library, and
 * turns its status vectors into errors. TipoSuportado sets which types get through when a
 * statement is prepared; PreencheParametro and LeColuna then switch on the same set and throw
 * std::logic_error for anything else, so the three have to change together. Parameters do not own
 * their bytes: they point into a buffer the caller supplies and must keep until the statement has
 * run.
 */
#include "data/ClienteFirebird.h"

#include <QDateTime>
#include <cstring>

namespace dados::firebird {

namespace {

const QDate DiaZero(1858, 11, 17);  // Firebird's day 0

// The lowest bit of sqltype only says that NULL is allowed. Clearing it lets 448 and 449 both
// compare equal to SQL_VARYING.
int Tipo(const XSQLVAR& v) { return v.sqltype & ~1; }

// Qt's own test of a value that binds as NULL.
bool EhNulo(const QVariant& valor) {
    // In Qt 6 a QVariant holding a null QString is not itself null, so the held value is tested as
    // well.
    if (valor.isNull()) return true;
    switch (valor.typeId()) {
        case QMetaType::QString: return valor.toString().isNull();
        case QMetaType::QByteArray: return valor.toByteArray().isNull();
        case QMetaType::QDateTime: return !valor.toDateTime().isValid();
        case QMetaType::QDate: return !valor.toDate().isValid();
        case QMetaType::QTime: return !valor.toTime().isValid();
        default: return false;
    }
}

// Days from day 0, and the time of day in ten-thousandths of a second, both
// from the value's own date and time fields (no time zone conversion).
ISC_TIMESTAMP Momento(const QDateTime& valor) {
    ISC_TIMESTAMP ts;
    ts.timestamp_date = ISC_DATE(DiaZero.daysTo(valor.date()));
    // Milliseconds times ten: 00:00:01.500 is 1500 ms, stored as 15000.
    ts.timestamp_time = ISC_TIME(QTime(0, 0).msecsTo(valor.time())) * 10;
    return ts;
}

QDateTime Momento(const ISC_TIMESTAMP& ts) {
    // The division drops what is finer than a millisecond: 15007 gives 1500 ms.
    return QDateTime(DiaZero.addDays(ts.timestamp_date), QTime(0, 0).addMSecs(int(ts.timestamp_time / 10)));
}

EErroBancoDados Intraduzivel() {
    return EErroBancoDados(QSqlError("Unable to execute query",
                                     "arithmetic exception, numeric overflow, or string truncation - Cannot "
                                     "transliterate character between character sets",
                                     QSqlError::StatementError, "-802"));
}

// A text as the server takes a VARCHAR: its length in two bytes, then its
// bytes. A character outside ISO8859_1 has no byte there.
void PreencheTexto(XSQLVAR& v, const QString& texto, QByteArray& buffer) {
    // Checked before converting, because toLatin1 reports no error for a character it cannot hold.
    // The letter é (U+00E9) passes as one byte; the euro sign (U+20AC) throws.
    for (QChar c : texto)
        if (c.unicode() > 0xFF) throw Intraduzivel();
    const QByteArray bytes = texto.toLatin1();
    const short n = short(bytes.size());
    // "abc" takes five bytes: two for the length 3, then the three letters.
    buffer.resize(qsizetype(sizeof n) + bytes.size());
    std::memcpy(buffer.data(), &n, sizeof n);
    std::memcpy(buffer.data() + sizeof n, bytes.constData(), size_t(bytes.size()));
    // A CHAR parameter is also sent as VARCHAR, so its text needs no padding here. The low bit
    // stays set so that the NULL indicator is still taken into account.
    v.sqltype = SQL_VARYING | 1;
    // An empty text declares a length of 1, while the length stored in the buffer stays 0.
    v.sqllen = std::max<short>(n, 1);
    v.sqldata = buffer.data();
}

template <typename T>
void PreencheNumero(XSQLVAR& v, T numero, QByteArray& buffer) {
    // sqllen stays as the server described it, so T must have exactly that size: two bytes for
    // SQL_SHORT, four for SQL_LONG, eight for SQL_INT64.
    buffer.resize(sizeof numero);
    std::memcpy(buffer.data(), &numero, sizeof numero);
    v.sqldata = buffer.data();
}

}  // namespace

std::optional<QSqlError> Erro(const ISC_STATUS* status, const char* oQueFazia) {
    // An error is present only when the vector opens with the tag 1 and a positive code; a zero
    // code means success.
    if (status[0] != 1 || status[1] <= 0) return std::nullopt;
    const ISC_LONG sqlcode = isc_sqlcode(status);
    QString mensagens;
    char linha[512];
    // fb_interpret moves this pointer one message forward per call and returns 0 at the end, so a
    // copy is used and status keeps its start.
    const ISC_STATUS* s = status;
    while (fb_interpret(linha, sizeof linha, &s)) {
        if (!mensagens.isEmpty()) mensagens += " - ";
        mensagens += QString::fromLatin1(linha);
    }
    const QSqlError::ErrorType tipo = sqlcode == -902 ? QSqlError::ConnectionError : QSqlError::StatementError;
    return QSqlError(QString::fromLatin1(oQueFazia), mensagens, tipo, QString::number(sqlcode));
}

void Verifica(const ISC_STATUS* status, const char* oQueFazia) {
    if (auto erro = Erro(status, oQueFazia)) throw EErroBancoDados(*erro);
}

bool TipoSuportado(const XSQLVAR& v) {
    switch (Tipo(v)) {
        case SQL_VARYING:
        case SQL_TEXT:
        case SQL_TIMESTAMP: return true;
        case SQL_SHORT:
        case SQL_LONG:
        // A scaled number arrives as a bare integer, 12.34 as 1234 with scale -2, and would be
        // read a hundred times too large; hence only scale 0 is taken.
        case SQL_INT64: return v.sqlscale == 0;
        default: return false;
    }
}

// sqllen leaves out the two length bytes of a VARCHAR: 20 characters need 22 bytes, while a CHAR
// of 20 needs 20.
int TamanhoDoBuffer(const XSQLVAR& v) { return Tipo(v) == SQL_VARYING ? v.sqllen + int(sizeof(short)) : v.sqllen; }

void PreencheParametro(XSQLVAR& v, const QVariant& valor, QByteArray& buffer) {
    *v.sqlind = EhNulo(valor) ? -1 : 0;
    // For NULL the indicator is enough; the buffer and sqldata are left as they were.
    if (*v.sqlind) return;
    switch (Tipo(v)) {
        case SQL_VARYING:
        case SQL_TEXT: PreencheTexto(v, valor.toString(), buffer); return;
        case SQL_SHORT: PreencheNumero(v, valor.value<qint16>(), buffer); return;
        case SQL_LONG: PreencheNumero(v, valor.value<qint32>(), buffer); return;
        case SQL_INT64: PreencheNumero(v, valor.value<qint64>(), buffer); return;
        case SQL_TIMESTAMP: PreencheNumero(v, Momento(valor.toDateTime()), buffer); return;
    }
    throw std::logic_error("a parameter of a type refused at prepare");
}

namespace {

// A column's integer of the server's type T, as the Qt driver gives it (Q).
template <typename T, typename Q>
QVariant Numero(const char* dados, bool nulo) {
    if (nulo) return QVariant(QMetaType::fromType<Q>());
    T n;
    // Copied instead of cast, since a char buffer promises no alignment for T.
    std::memcpy(&n, dados, sizeof n);
    return Q(n);
}

}  // namespace

QVariant LeColuna(const XSQLVAR& v) {
    const char* dados = v.sqldata;
    // The indicator is looked at only when the column may be NULL.
    const bool nulo = (v.sqltype & 1) && *v.sqlind == -1;
    switch (Tipo(v)) {
        case SQL_VARYING: {
            if (nulo) return QVariant(QMetaType::fromType<QString>());
            short n;
            std::memcpy(&n, dados, sizeof n);
            return QString::fromLatin1(dados + sizeof n, n);
        }
        case SQL_TEXT:
            // A CHAR is read at its full width, trailing blanks included: "AB" in a CHAR(5) comes
            // back with three spaces after it.
            return nulo ? QVariant(QMetaType::fromType<QString>()) : QVariant(QString::fromLatin1(dados, v.sqllen));
        case SQL_SHORT: return Numero<ISC_SHORT, int>(dados, nulo);
        case SQL_LONG: return Numero<ISC_LONG, int>(dados, nulo);
        case SQL_INT64: return Numero<ISC_INT64, qlonglong>(dados, nulo);
        case SQL_TIMESTAMP: {
            if (nulo) return QVariant(QMetaType::fromType<QDateTime>());
            ISC_TIMESTAMP ts;
            std::memcpy(&ts, dados, sizeof ts);
            return Momento(ts);
        }
    }
    throw std::logic_error("a column of a type refused at prepare");
}

}  // namespace dados::firebird
