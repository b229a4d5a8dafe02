#pragma once

#include <QStringList>

#include "data/TAcessoBD.h"
#include "data/TClientDataSet.h"

// The console's reads and small writes of the shared database. Each runs in a
// transaction of its own that ends before it answers: the rows are held in
// memory, so no transaction stays open while the operator looks.
namespace console {

// The purge starts once this many events were sent; the sent events are
// counted up to it, no further.
inline constexpr int EventosEnviadosParaExpurgo = 100;

// What the main window counts. The events are not counted row by row (a
// million of them took 0.2 s each second): their number is the newest
// event's, read through the descending index of EVENTOS.ID.
enum class TContagem {
    Clientes,         // every device
    OnLine,           // devices on line
    OffLine,          // devices off line
    Eventos,          // the events received: the newest event's number
    EventosEnviados,  // events sent to the monitoring software, up to EventosEnviadosParaExpurgo
};
int Conta(dados::TAcessoBD& acesso, TContagem contagem);

// The newest qtde events, every column, newest first.
dados::TClientDataSet UltimosEventos(dados::TAcessoBD& acesso, int qtde);

// Whether a device waits to be released (SITUACAO "PENDENTE").
bool HaDispositivoPendente(dados::TAcessoBD& acesso);

// Every device's CONTA_A, in order.
QStringList ContasDosClientes(dados::TAcessoBD& acesso);

// The columns of a user profile (PERFIL) that hold access strings.
enum class TCampoPerfil { ACESSO, PERMISSAO_PROGRAMADOR, PERMISSAO_TELA_MONITORAR };
// That column of the profile named perfil; empty when there is no such profile.
QString StringAcessoDoPerfil(dados::TAcessoBD& acesso, const QString& perfil, TCampoPerfil campo);

// The database server's engine version ("3.0.11").
QString VersaoDoServidor(dados::TAcessoBD& acesso);

// Marks every device on line as off line, with no keep-alive failure (the
// receiver's device port changes, so every device reconnects).
void DesconectaTodosDispositivos(dados::TAcessoBD& acesso);

}  // namespace console
