#include "transmitter/TEvento.h"

namespace tx {

namespace {

// The integer value of a text (0 when it is not a number) formatted with at
// least `digitos` digits ("%.2d", "%.3d"), then cut to `digitos` characters.
QByteArray numeroFixo(const QString& texto, int digitos) {
    bool ok = false;
    const int valor = texto.toInt(&ok);
    return QString::asprintf("%.*d", digitos, ok ? valor : 0).left(digitos).toLatin1();
}

}  // namespace

TEvento TEvento::deColunas(const QString& conta, const QString& evento, const QString& particao,
                           const QString& usuario) {
    return TEvento{conta.left(4).toLatin1(), evento.left(4).toLatin1(), numeroFixo(particao, 2),
                   numeroFixo(usuario, 3)};
}

}  // namespace tx
