/*
 * Hashes secrets for storage and checks typed text against what is stored. ProtegeSenha draws a
 * salt, derives the hash and joins both with the iteration count into one text. ConfereSenha takes
 * that text apart through Le and repeats the derivation with the same salt and count. A value
 * without the prefix is compared directly as plain text.
 */
#include "programmer/SenhaProtegida.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace programador {

namespace {

const QString kPrefixo = QStringLiteral("$pbkdf2-sha256$");
constexpr int kBytesSal = 16;
constexpr int kBytesHash = 32;
// A stored count above this is refused rather than computed for minutes.
constexpr int kIteracoesMaximas = 10000000;

// The same text, salt and count give the same 32 bytes, which is what makes a later check
// possible.
QByteArray Deriva(const QString& digitado, const QByteArray& sal, int iteracoes) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, digitado.toUtf8(), sal, iteracoes,
                                              kBytesHash);
}

QByteArray SalAleatorio() {
    QByteArray sal(kBytesSal, '\0');
    QRandomGenerator::system()->generate(sal.begin(), sal.end());
    return sal;
}

// Equal in time that depends only on the lengths, not on where they differ.
bool IguaisEmTempoConstante(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    // Differences are gathered with OR and judged after the loop, so an early mismatch does not
    // shorten it.
    unsigned char diferenca = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diferenca |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diferenca == 0;
}

struct TFormaGuardada {
    int iteracoes = 0;
    QByteArray sal;
    QByteArray hash;
    bool valida = false;
};

TFormaGuardada Le(const QString& guardado) {
    TFormaGuardada forma;
    if (!guardado.startsWith(kPrefixo)) return forma;
    // Base64 has no '$', so a well-formed value splits into exactly count, salt and hash.
    const QStringList partes = guardado.mid(kPrefixo.size()).split('$');
    if (partes.size() != 3) return forma;
    bool ok = false;
    forma.iteracoes = partes[0].toInt(&ok);
    const auto sal = QByteArray::fromBase64Encoding(partes[1].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(partes[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    forma.sal = *sal;
    forma.hash = *hash;
    // Nothing read above counts until this passes; the count's upper limit applies before Deriva
    // ever runs.
    forma.valida = ok && forma.iteracoes > 0 && forma.iteracoes <= kIteracoesMaximas && sal && hash &&
                   !forma.sal.isEmpty() && forma.hash.size() == kBytesHash;
    return forma;
}

}  // namespace

QString ProtegeSenha(const QString& digitado, int iteracoes) {
    // The fresh salt makes two calls with the same text differ, so stored values can't be compared
    // with each other.
    const QByteArray sal = SalAleatorio();
    return kPrefixo + QString::number(iteracoes) + '$' + QString::fromLatin1(sal.toBase64()) + '$' +
           QString::fromLatin1(Deriva(digitado, sal, iteracoes).toBase64());
}

bool EstaProtegida(const QString& guardado) { return guardado.startsWith(kPrefixo); }

bool ConfereSenha(const QString& guardado, const QString& digitado) {
    // The prefix alone decides: a damaged value that still has it fails the check and is never
    // compared as plain text.
    if (!EstaProtegida(guardado)) return IguaisEmTempoConstante(guardado.toUtf8(), digitado.toUtf8());
    const TFormaGuardada forma = Le(guardado);
    return forma.valida && IguaisEmTempoConstante(Deriva(digitado, forma.sal, forma.iteracoes), forma.hash);
}

}  // namespace programador
