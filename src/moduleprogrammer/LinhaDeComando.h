#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The module programmer's command line. The console starts it for one device
// through the receiver with -IKRV<identifier> -PKRV<port> -NKRV"<client>"
// -TKRV<model> -VKRV<version>; without switches it works on its serial port.
namespace t520 {

struct TLinhaDeComando {
    bool modoSerial = true;          // no -PKRV: the serial cable
    bool nesko = false;              // -TKRV "nesko" in any case
    bool versao13 = false;           // -VKRV exactly "1.3"
    QString imei;                    // -IKRV
    QString portaRelay;              // -PKRV
    QString hostRelay;               // -HKRV; empty means the local host
    std::optional<QString> cliente;  // -NKRV

    // The relay port: -PKRV as a decimal number, 2034 when it is not one.
    quint16 portaDoReceptor() const;
    // The relay address: -HKRV, or 127.0.0.1 when it is empty.
    QString hostDoReceptor() const;
};

// Every parameter is tested for every switch; a switch counts anywhere in the
// parameter and its value is the parameter with every occurrence of the switch
// removed; a later parameter wins. args holds the parameters without the
// program's own name.
TLinhaDeComando leLinhaDeComando(const QStringList& args);

}  // namespace t520
