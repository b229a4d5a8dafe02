#pragma once

#include <QString>
#include <QStringList>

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
    // Every argument that held a switch, joined in the order met (-IKRV
    // replaces what was joined before it).
    QString LinhaComando;
};

// Each argument is tested against every switch, in the table's order; a
// switch matches anywhere in the argument. -PKRV and -VKRV are found in any
// case, the others as written. -TKRV computes the product with the version
// set so far, so -VKRV counts for the model only when it comes first.
TLinhaDeComando LeLinhaDeComando(const QStringList& argumentos);

}  // namespace programador
