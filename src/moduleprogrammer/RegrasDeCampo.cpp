/*
 * Filters and limits what goes into an edit field. filtraTecla decides on one character,
 * filtraTexto runs a whole text through it, and limita works afterwards on the complete number.
 */
#include "moduleprogrammer/RegrasDeCampo.h"

#include <QStringEncoder>

namespace t520 {

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;

bool temFormaWindows1252(QChar c) {
    if (c.unicode() == 0 || c.unicode() == 0xFF) return false;
    QStringEncoder encode("windows-1252");
    const QByteArray byte = encode.encode(QString(c));
    // A '?' counts only when it was typed as one; otherwise it stands for a character the code
    // page lacks.
    return !encode.hasError() && byte.size() == 1 && (byte[0] != '?' || c == QLatin1Char('?'));
}

}  // namespace

std::optional<QChar> filtraTecla(Filtro filtro, QChar tecla) {
    const char16_t u = tecla.unicode();
    if (u == kBackspace || u == kEnter) return tecla;
    switch (filtro) {
        case Filtro::Livre: return temFormaWindows1252(tecla) ? std::optional(tecla) : std::nullopt;
        case Filtro::Conta:
            // 'A' and 'a' match neither range, so they reach the digit test below and are dropped.
            if ((u >= 'B' && u <= 'F') || (u >= 'b' && u <= 'f')) return tecla.toUpper();
            [[fallthrough]];
        case Filtro::Digitos: return u >= '0' && u <= '9' ? std::optional(tecla) : std::nullopt;
    }
    return std::nullopt;
}

QString filtraTexto(Filtro filtro, const QString& texto) {
    QString filtrado;
    // filtraTecla lets Backspace and Enter through as editing keys; in a text they would be stored
    // as characters, so they are left out first.
    for (const QChar c : texto)
        if (c.unicode() != kBackspace && c.unicode() != kEnter)
            if (const auto passa = filtraTecla(filtro, c)) filtrado += *passa;
    return filtrado;
}

QString limita(Limite limite, const QString& texto) {
    bool ok = false;
    const int valor = texto.toInt(&ok, 10);
    if (limite == Limite::Nenhum || !ok) return texto;
    if (valor >= 256) return QStringLiteral("255");
    if (valor == 0 && limite == Limite::De1a255) return QStringLiteral("1");
    return QString::number(valor);
}

QString dicaComLimite(const QString& dica, int tamanho) {
    return dica + (dica.isEmpty() ? QString() : QStringLiteral("\n")) + QString::number(tamanho) +
           QStringLiteral(" caracteres permitidos.");
}

}  // namespace t520
