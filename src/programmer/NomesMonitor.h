#pragma once

#include <QString>
#include <QStringList>

#include "programmer/JanelasMonitor.h"
#include "programmer/TEstadoControle.h"

namespace campos {
class TMotorCampos;
}
namespace dados {
class TAcessoBD;
}

namespace programador {

// The names a 147-block monitor shows for zones 1-32, PGMs 1-4 and
// partitions 1-4.
struct TNomesMonitor {
    QStringList zonas, pgms, particoes;
};

// From the open editor's fields when one shows (`editor`, else null); else
// from the KRV_PAINEL row of the device (COM_IMEI_MAC = idDispositivo);
// else the defaults ("ZONA 01", "PGM 1", "PART.A").
TNomesMonitor NomesMonitor(const campos::TMotorCampos* editor, dados::TAcessoBD& acesso, const QString& idDispositivo);

// The name labels of the zones, PGMs and partitions the window shows.
TEstadoJanela EstadoNomes(const TNomesMonitor& nomes, TJanelaMonitor janela);

}  // namespace programador
