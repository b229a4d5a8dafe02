/*
 * Builds SQL texts from their parts and offers small text helpers: character tests, the account
 * fix, a checksum, a digest and a search. The longer statements grow from the shorter ones through
 * AdicionaWhere and AdicionaOrderBy, which add nothing for an empty clause.
 */
#include "data/KRVUtils.h"

#include <QCryptographicHash>
#include <QDir>

#include "platform/Programs.h"

namespace dados {

namespace krv {

QString InsertInto(const QString& Tabela, const QString& Campos, const QString& Valores) {
    QString sql = "insert into " + Tabela;
    // Without a column list the values have to follow the table's own column order.
    if (!Campos.isEmpty()) sql += " (" + Campos + ")";
    return sql + " values  (" + Valores + ")";
}

void AdicionaWhere(const QString& Where, QString& texto) {
    if (!Where.isEmpty()) texto += " where " + Where;
}

void AdicionaOrderBy(const QString& OrderBy, QString& texto) {
    if (!OrderBy.isEmpty()) texto += " order by " + OrderBy;
}

QString SelectFromWhere(const QString& Campos, const QString& Tabelas, const QString& Where) {
    QString sql = "Select " + Campos + " from " + Tabelas;
    AdicionaWhere(Where, sql);
    return sql;
}

QString SelectFromWhereOrderBy(const QString& Campos, const QString& Tabelas, const QString& Where,
                               const QString& OrderBy) {
    QString sql = SelectFromWhere(Campos, Tabelas, Where);
    AdicionaOrderBy(OrderBy, sql);
    return sql;
}

// An empty Where leaves the condition out, so the statement then changes every row of the table.
QString UpdateSQL(const QString& Tabela, const QString& Colunas_E_Valores, const QString& Where) {
    QString sql = "update " + Tabela + " set " + Colunas_E_Valores;
    AdicionaWhere(Where, sql);
    return sql;
}

// As with the update, an empty Where makes the statement cover the whole table.
QString DeleteSQL(const QString& Tabela, const QString& Where) {
    QString sql = "delete from " + Tabela;
    AdicionaWhere(Where, sql);
    return sql;
}

// A count of 3 gives "?, ?, ?", and 0 gives an empty text.
QString Marcadores(int quantidade) {
    QStringList marcas;
    for (int i = 0; i < quantidade; ++i) marcas << "?";
    return marcas.join(", ");
}

void ValidaCharConta(QString& conta) {
    // ':' is 58 and 'A' is 65, hence the shift by 7, which also takes '?' (63) to 'F' (70). "12:?"
    // becomes "12AF" in the caller's own string.
    for (QChar& c : conta)
        if (c >= QChar(':') && c <= QChar('?')) c = QChar(c.unicode() + 7);
}

namespace {
// The set comes in by value and goes back enlarged, so nested calls add up ranges. Both ends are
// included.
ConjuntoDeCaracteres faixa(ConjuntoDeCaracteres conjunto, char de, char ate) {
    for (int c = de; c <= ate; ++c) conjunto.set(c);
    return conjunto;
}

const ConjuntoDeCaracteres& decimais() {
    // The range up to '?' takes in ':' to '?', so an account passes both before and after
    // ValidaCharConta.
    static const ConjuntoDeCaracteres s = faixa(faixa({}, '0', '?'), 'A', 'F');
    return s;
}

const ConjuntoDeCaracteres& hexadecimais() {
    static const ConjuntoDeCaracteres s = faixa(faixa(faixa({}, '0', '?'), 'A', 'Z'), 'a', 'z');
    return s;
}
}  // namespace

bool hasOnlySetOfStrings(const QString& texto, const ConjuntoDeCaracteres& conjunto) {
    // The two markers of "no identifier" that devices send are always accepted.
    if (texto == QString(15, QChar(0xFF)) || texto == QLatin1String("FFFFFFFFFFFF")) return true;
    // The test against 255 must come first, because bitset::test throws for a position outside the
    // set. An empty text passes.
    for (QChar c : texto)
        if (c.unicode() > 255 || !conjunto.test(c.unicode())) return false;
    return true;
}

bool hasOnlyDecimals(const QString& texto) { return hasOnlySetOfStrings(texto, decimais()); }

bool hasOnlyHexadecimals(const QString& texto) { return hasOnlySetOfStrings(texto, hexadecimais()); }

// Bytes 0x01 and 0x03 give 0x02, and an empty array gives 0.
quint8 CheckSum(const QByteArray& texto) {
    quint8 x = 0;
    for (char c : texto) x ^= static_cast<quint8>(c);
    return x;
}

QString MD5(const QString& texto) {
    // Each character outside ASCII is hashed as '?', so "São" has the digest of "S?o".
    QByteArray ascii(texto.size(), '?');
    for (int i = 0; i < texto.size(); ++i)
        if (texto[i].unicode() < 128) ascii[i] = static_cast<char>(texto[i].unicode());
    return QString::fromLatin1(QCryptographicHash::hash(ascii, QCryptographicHash::Md5).toHex().toUpper());
}

int UpperPos(const QString& substr, const QString& str) {
    if (substr.isEmpty()) return 0;
    // Positions count from 1, with 0 for not found: "b" in "ABC" gives 2.
    return str.toUpper().indexOf(substr.toUpper()) + 1;
}

QString PathDoEXE() { return platform::pastaDoPrograma(); }

}  // namespace krv

}  // namespace dados
