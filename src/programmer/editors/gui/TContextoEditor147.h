#pragma once

#include <QString>
#include <functional>

#include "link/TTransporteDireto.h"
#include "platform/Clock.h"
#include "platform/SerialPorts.h"

namespace enlace {
class ITransporte;
class OnLine;
class TEstadoProgramacao;
struct TTemposEnlace;
}  // namespace enlace

namespace programador {

// What a 147-block editor window takes from the program: the clocks and
// waits of the link, the data module's images and services, the serial
// ports and the relay of direct work.
struct TContextoEditor147 {
    const platform::Clock& clock;
    const enlace::TTemposEnlace& tempos;
    enlace::TEstadoProgramacao& estado;
    platform::MapaDePortas portas;  // the COM numbers config.ini maps
    int velocidadeCabo = 19200;
    // Direct work: the link runs through the receiving program's relay and
    // starts when it reports the device on line; the connect button hides.
    enlace::ITransporte* relay = nullptr;
    // The data module's hooks for a new link and a new panel socket.
    std::function<void(enlace::OnLine&)> ligaOnLine;
    std::function<void(enlace::TTransporteDireto&)> ligaDireto;
    // The Ethernet dialog's last address and port, where the new ones and
    // the installer password are kept, and the panel's TLS setting.
    QString ipAnterior;
    QString portaAnterior;
    std::function<void(const QString& ip, const QString& porta, const QString& senha)> guardaEthernet;
    std::function<enlace::TConfigDireto()> configDireto;
    // The edited client has a row (ID_PAINEL): its events can be stored.
    std::function<bool()> clienteSalvo;
};

}  // namespace programador
