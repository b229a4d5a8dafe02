#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "data/TDispositivo.h"
#include "data/TEvento.h"

namespace rx {

// A new-protocol event frame, 24 bytes: the event's raw text is bytes 5-23
// (account, code 9-12, partition 13-14, user or zone 15-17), then the event
// number (18-21, most significant first), the partition's state byte (22)
// and the problem byte (23). A longer frame (newer firmware) is read the same
// way; its bytes after the 23rd are not read.
struct TQuadroEvento {
    QByteArray quadro;

    // The event number in decimal, as a signed 32-bit number.
    QString Numero() const;
    QString Codigo() const;
    // The event, with the device's identity and the text of its code.
    // Throws EmtCheckFailed when a field fails the event's character checks.
    dados::TEvento Evento(const dados::TDispositivo& d, const QString& descricao) const;

    // What the event's partition state did to the device.
    enum class TEstadoDoEvento {
        Mudou,          // the partition's state, its siren or the problem changed
        Igual,          // all as the device had them
        SemParticao,    // a partition number outside 1..16: nothing to apply
        ForaDoFormato,  // a partition field that is no number, or a state byte outside the table
    };
    // The state of the event's partition (1 to 16) and the problem flag
    // applied to the device.
    TEstadoDoEvento AplicaEstadoDoEvento(dados::TDispositivo& d) const;

    // None when the frame is shorter than the event frame.
    static std::optional<TQuadroEvento> Ler(const QByteArray& quadro);
};

}  // namespace rx
