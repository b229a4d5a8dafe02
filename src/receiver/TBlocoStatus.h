#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "data/TDispositivo.h"

namespace rx {

// The state a device reports of itself in a new-protocol status block (the
// identification frames' and the status frames'), and the texts of a
// partition's state byte, which the event frames also carry.
class TBlocoStatus {
public:
    // The partition and siren texts of a partition state byte.
    struct TEstadoParticao {
        QString particao;
        QString sirene;
    };
    // None for a byte outside the table.
    static std::optional<TEstadoParticao> TextosEstadoParticao(quint8 estado);
    // Partition n from 1 (A) to 16.
    static void AplicaEstadoParticao(dados::TDispositivo& d, int particao, const TEstadoParticao& estado);

    // The bytes a status block must hold for the device's type: the module
    // block, or the panel block with the partitions the type carries.
    static int TamanhoBlocoStatus(const dados::TDispositivo& d, bool modulo);
    // Apply a panel's or a module's status block. False, changing nothing,
    // for a block shorter than TamanhoBlocoStatus.
    static bool AtualizarStatusParticoes(dados::TDispositivo& d, const QByteArray& bloco);
    static bool AtualizarStatusModulo(dados::TDispositivo& d, const QByteArray& bloco);
    // A status frame's block (byte 5 up to the check byte) applied by the
    // device's type: the module block for a "T-520+", else the panel block.
    static bool AplicaQuadroStatus(dados::TDispositivo& d, const QByteArray& quadro);
};

}  // namespace rx
