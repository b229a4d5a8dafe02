#pragma once

#include <QByteArray>
#include <array>

namespace enlace {

// The monitor operations sent with the status command.
enum class TOperacaoMonitor : quint8 {
    Armar = 1,
    Desarmar = 2,
    LigaPgm = 3,
    DesligaPgm = 4,
    Anular = 5,  // zone bypass
    Status = 24,
};

// Whether a tagged status reply shows that the monitor operation took effect.
// `painel147`: a monitor of the 147-block panels is the one open. The zone
// bypass of those panels is judged by the monitor's bypass boxes (`anuladas`,
// one per zone, `zonas` of them).
bool ComandoExecutado(quint8 subComando, const std::array<quint8, 4>& parametros, const QByteArray& status,
                      bool painel147, const std::array<bool, 32>& anuladas = {}, int zonas = 32);

}  // namespace enlace
