#pragma once

#include <QByteArray>
#include <QString>

namespace tx {

// The transmitter's own record of one event to forward: four fixed-width
// texts cut from the event row. Kept apart from the data layer's event class,
// since the receiver formats need only these bytes.
struct TEvento {
    QByteArray Conta;      // up to 4 characters of the account
    QByteArray NumEvento;  // up to 4: qualifier digit ('1' new, '3' restore) and three-digit code
    QByteArray Particao;   // partition as "%.2d", cut to 2
    QByteArray ZonaUser;   // zone or user as "%.3d", cut to 3

    // Builds the record from the texts of the columns CONTA, EVENTO, PARTICAO
    // and USUARIO; a partition or zone that is not a number is taken as 0.
    static TEvento deColunas(const QString& conta, const QString& evento, const QString& particao,
                             const QString& usuario);
};

}  // namespace tx
