#pragma once

#include <QByteArray>

#include "data/TDispositivo.h"
#include "receiver/Identificacao.h"

namespace rx {

// What an identification sets on a released device: the old protocol's
// 30-byte panel identification (every state it reports later back to
// unknown), and a new-protocol identification frame (its link fields, on
// line, and its status block).
class TEfeitosIdentificacao {
public:
    static void AplicaIdentificacaoAntiga(dados::TDispositivo& d, const TIdentificacaoAntiga& id);
    static void AplicaIdentificacaoNova(dados::TDispositivo& d, const TIdentificacaoNova& id);
    static void IdentificaPainelNovoProtocolo(dados::TDispositivo& d, const QByteArray& bloco);
    static void IdentificaModuloNovoProtocolo(dados::TDispositivo& d, const QByteArray& bloco);
    // The accounts, partitions and sirens 5 to 16 unknown; the serial number
    // too unless the device is a "T-520+".
    static void LimpaParticoesExtras(dados::TDispositivo& d);
};

}  // namespace rx
