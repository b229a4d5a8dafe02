#pragma once

#include <QtGlobal>

namespace console {

// The kinds of programmer start the console offers: the module programmer
// (ProgramadorT520), the panel programmer (ProgramadorZen20) for one device
// or on its own ("Local"), in programming or monitor mode, and the outside
// programmer of the new-protocol panels.
enum class TTipoProgramador : quint8 {
    tpProgT520,
    tpProgT520Nesko,
    tpProgZentra20,
    tpProgT520Local,
    tpProgZentra20Local,
    tpProgZentra20Monitorar,
    tpProgZentra32,
    tpProgZentra32Local,
    tpProgZentra32Monitorar,
    tpProgZentrasV3,
    tpProgZentrasV3Local,
    tpProgZentra20V3Monitorar,
    tpProgZentraEthernetV3,
    tpProgZentra100MorvLocal,
    tpProgZentra100Morv,
    tpProgZentra100MorvMonitorar,
};

}  // namespace console
