#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace programador {

// What the command line with which the console starts the programmer for
// one device sets (no -IKRV: local work on the program's own list).
struct TLinhaDeComando {
    bool ModoDireto = false;
    bool ModoMonitor = false;
    bool ModoFone = true;
    QString IdDispositivo;  // at most 30 characters
    QString NomeCliente;
    quint8 VersaoParametro = 0;
    int Produto = 0;
    // The receiver's programmer port from -PKRV (up to eight characters
    // after the switch); none for "FONE" or a text that is not a port, which
    // leave the port to the CONFIG row.
    std::optional<quint16> PortaRelay;
    // The receiver's address from -HKRV; none: the relay socket's own.
    std::optional<QString> HostRelay;
    // Every argument that held a switch, joined in the order met (-IKRV
    // replaces what was joined before it).
    QString LinhaComando;
};

// Each argument is tested against every switch, in the table's order; a
// switch matches anywhere in the argument. -PKRV and -VKRV are found in any
// case, the others as written. -TKRV computes the product with the version
// set so far, so -VKRV counts for the model only when it comes first. A
// switch counts wherever it stands among the arguments.
TLinhaDeComando LeLinhaDeComando(const QStringList& argumentos);

}  // namespace programador
