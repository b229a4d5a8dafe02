#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <span>

#include "link/Imagem.h"
#include "link/TEnvioComando.h"
#include "programmer/editors/TMembro147.h"

namespace programador {

// A block read or write the panel cut short (a refusal or the busy limit):
// how it ended and the pages whose blocks did not move. Their transfer
// marks stay, so the user can tell what to send or read again.
struct TTransferenciaIncompleta {
    bool escrita = false;
    enlace::TDesfecho desfecho = enlace::TDesfecho::Recusado;
    QList<int> paginas;         // page indexes, in order
    bool outrosBlocos = false;  // blocks of no page ("Enviar tudo" sends them too)
};

// The report of a transfer that ended with `desfecho` while `pendentes`
// were still marked; none when the panel did not cut it short.
std::optional<TTransferenciaIncompleta> TransferenciaIncompleta(const TMembro147& membro, bool escrita,
                                                                enlace::TDesfecho desfecho,
                                                                const enlace::TMarcasBlocos& pendentes);

// What the editor tells the user, naming the pages by their tab titles.
QString TextoTransferenciaIncompleta(const TTransferenciaIncompleta& t, std::span<const char* const> titulos);

}  // namespace programador
