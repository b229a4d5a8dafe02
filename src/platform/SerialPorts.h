#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

// Serial ports keep the names the settings store ("COM1", "COM2", ...). One rule
// turns such a name into a device: the mapping of COM numbers to devices that
// config.ini gives wins (tests point COM numbers at pseudo-terminals); any other
// COMn is /dev/ttyS(n-1). A device path ("/dev/...") is taken as it is.
using MapaDePortas = QMap<int, QString>;

struct PortaSerial {
    QString dispositivo;  // the device path; empty when refused
    QString erro;         // why the name was refused
    bool ok() const { return !dispositivo.isEmpty(); }
};

// The highest COM number.
constexpr int kMaiorCom = 256;

// "COMn" for n.
QString nomeCom(int numero);

// The number n of "COMn" (letters in any case, n from 1 to 256); nullopt otherwise.
std::optional<int> numeroDaCom(const QString& nome);

PortaSerial dispositivoDaPorta(const QString& nome, const MapaDePortas& mapa);

// The device paths of the machine's serial ports.
QStringList dispositivosDaMaquina();

// The ports to offer: the machine's ports by their COM names where they have
// one (else by their device paths), and the mapped COM numbers whose device
// exists; COM names first in number order, then device paths.
QStringList portasDisponiveis(const MapaDePortas& mapa, const QStringList& daMaquina = dispositivosDaMaquina(),
                              const std::function<bool(const QString&)>& existe = {});

// A port number the settings store (PORTA_SERIAL) that asks for the automatic
// choice: 0 or 1644.
bool portaAutomatica(int numero);

// The automatic choice: the lowest COM number whose device exists; nullopt when none does.
std::optional<QString> escolhaAutomatica(const MapaDePortas& mapa,
                                         const QStringList& daMaquina = dispositivosDaMaquina(),
                                         const std::function<bool(const QString&)>& existe = {});

}  // namespace platform
