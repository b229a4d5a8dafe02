/*
 * Converts values between the form the objects use and the form a column stores, chosen by column
 * type. ParaArmazenar prepares a value for writing and DoArmazenado reverses it on reading.
 */
#include "data/TTabela.h"

#include <QDateTime>

namespace dados {

namespace {

// The variant is null but keeps its type.
QVariant Nulo(QMetaType tipo) { return QVariant(tipo); }

}  // namespace

QVariant ParaArmazenar(TTipoColuna tipo, const QVariant& valor) {
    switch (tipo) {
        case TTipoColuna::Texto: {
            // An empty text stays an empty text, not a null, so that reads by it find it.
            const QString texto = valor.toString();
            // A default QString is null as well as empty; this zero-length one is only empty.
            return texto.isNull() ? QString(0, QChar()) : texto;
        }
        case TTipoColuna::Inteiro: return valor.toLongLong();
        case TTipoColuna::FlagTF:
            // This type has three states: null stays null in both directions, apart from "T" and
            // "F".
            if (valor.isNull()) return Nulo(QMetaType::fromType<QString>());
            return QString(valor.toBool() ? QStringLiteral("T") : QStringLiteral("F"));
        // Here null has no state of its own: it is stored as 0 and reads back as false.
        case TTipoColuna::Flag10: return valor.toBool() ? 1 : 0;
        case TTipoColuna::Momento: {
            const QDateTime momento = valor.toDateTime();
            return momento.isValid() ? QVariant(momento) : Nulo(QMetaType::fromType<QDateTime>());
        }
    }
    return {};
}

QVariant DoArmazenado(TTipoColuna tipo, const QVariant& armazenado) {
    switch (tipo) {
        case TTipoColuna::Texto: return armazenado.toString();
        case TTipoColuna::Inteiro: return armazenado.toLongLong();
        case TTipoColuna::FlagTF:
            if (armazenado.isNull()) return {};
            // The comparison is exact, so "t" reads as false.
            return armazenado.toString() == QLatin1String("T");
        // Only 1 is true; a stored 2 reads as false.
        case TTipoColuna::Flag10: return armazenado.toInt() == 1;
        case TTipoColuna::Momento: return armazenado.toDateTime();
    }
    return {};
}

}  // namespace dados
