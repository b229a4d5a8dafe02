#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/SerialPorts.h"

namespace t520 {

// The items of the settings dialog's port list: "COM n" for every n from 1 to
// 255 whose port exists by the platform's rule (the COM map of config.ini,
// else /dev/ttyS(n-1)), in number order. Ports that have no COM number are
// left out: Prog.INI keeps the number alone.
QStringList listaPortasSeriais(const platform::MapaDePortas& mapa,
                               const QStringList& daMaquina = platform::dispositivosDaMaquina(),
                               const std::function<bool(const QString&)>& existe = {});

// The COM map of config.ini in the program folder.
platform::MapaDePortas mapaDePortasDoPrograma(const QString& pasta);

}  // namespace t520
