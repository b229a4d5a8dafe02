#pragma once

#include <QString>
#include <functional>

class QWidget;

#include "link/ConectaAlarme.h"
#include "link/TTransporteDireto.h"
#include "platform/Clock.h"
#include "platform/SerialPorts.h"

namespace enlace {
class ITransporte;
class TDM;
struct TTemposEnlace;
}  // namespace enlace

namespace programador {

class TEditoresEnlace;

// The mark of a control locked by the user's permissions: the enabling the
// editor's rules decide leaves it disabled.
inline constexpr const char* kPropriedadeTravado = "travadoPelaPermissao";

// What a 147-block editor window takes from the program: the clocks and
// waits of the link, the data module (its images, its one serial port and
// way out, its services), the serial ports, the relay of direct work and
// the program's window side, where the window registers while it exists.
struct TContextoEditor147 {
    const platform::Clock& clock;
    const enlace::TTemposEnlace& tempos;
    enlace::TDM& dm;
    platform::MapaDePortas portas;  // the COM numbers config.ini maps
    int velocidadeCabo = 19200;
    // Direct work: the link runs through the receiving program's relay and
    // starts when it reports the device on line; the connect button hides.
    enlace::ITransporte* relay = nullptr;
    // The Ethernet dialog's last address and port, where the new ones and
    // the installer password are kept, and the panel's TLS setting.
    QString ipAnterior;
    QString portaAnterior;
    std::function<void(const QString& ip, const QString& porta, const QString& senha)> guardaEthernet;
    std::function<enlace::TConfigDireto()> configDireto;
    // The edited client has a row (ID_PAINEL): its events can be stored.
    std::function<bool()> clienteSalvo;
    // The dial-up by modem (a callback one when the caption says so), the
    // dial-up window shown over `pai`; none: the editor has no telephone link.
    using TConectaTelefone = std::function<void(enlace::TDadosDiscagem dados, const QString& legenda, QWidget* pai)>;
    TConectaTelefone conectaTelefone;
    // The program's editors and monitors as the link sees them; none: not registered.
    TEditoresEnlace* editores = nullptr;
};

}  // namespace programador
