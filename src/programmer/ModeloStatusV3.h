#pragma once

#include <QStringList>
#include <QtGlobal>

#include "programmer/JanelasMonitor.h"
#include "programmer/StatusPainelV3.h"
#include "programmer/TEstadoControle.h"

namespace programador {

// The display of the 147-block monitor windows: the state of their named
// controls from the decoded status. `versao` is the device's version byte
// (the command line's when that is 0). The painter reloads a picture only
// when its name changed.
TEstadoJanela ExibeStatusV3(const StatusPainelV3& status, TJanelaMonitor janela, quint8 versao);

// One partition (1-4, or 9 for the electric fence) from its state byte.
// Arming and disarming are allowed for partitions 1-4, for the fence while it
// is within the partitions in use, up to version 0x34, or when the panel
// reports it commandable (presence 2).
void PintaParticaoV3(TEstadoJanela& e, int n, quint8 estado, const StatusPainelV3& status, quint8 versao);

// The trouble pictures a window has.
QStringList ImagensProblemasV3(TJanelaMonitor janela);

// What the window has when it is made: an empty gauge and the fence's
// controls, shown and enabled only for a version with the fence (0x35 on)
// on the windows that have one.
TEstadoJanela EstadoCriacaoV3(TJanelaMonitor janela, bool versaoComEletrificador);

}  // namespace programador
