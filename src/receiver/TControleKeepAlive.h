#pragma once

#include <memory>

#include "data/IDispositivoListener.h"
#include "data/TDispositivo.h"

namespace rx {

class IContextoMotor;
class TControleGravacao;

// The engine's side of the devices' supervision: a device heard from counts
// its silence from now on and leaves the disconnection list, and the
// keep-alive restoration it has due, or is waiting for, is stored.
class TControleKeepAlive {
public:
    TControleKeepAlive(IContextoMotor& contexto, TControleGravacao& gravacao)
        : m_contexto(contexto), m_gravacao(gravacao) {}

    // The listener every identified device reports its keep-alive faults to.
    void SetObserverDispositivo(dados::IDispositivoListener* observador) { FObserverDispositivo = observador; }

    // An identification: the device reports to the listener on the devices'
    // clock, its silence counts from now, and it is no longer waiting to be
    // disconnected.
    void MarcaContato(dados::TDispositivo& d);
    // A released device with a keep-alive restoration due stores it now.
    void GeraRestauracaoDevida(const std::shared_ptr<dados::TDispositivo>& d);
    // Any later message of an on-line device: a restoration it was waiting
    // for is stored; its silence counts from now and it leaves the
    // disconnection list.
    void RestauraKeepAlive(const std::shared_ptr<dados::TDispositivo>& d);

private:
    IContextoMotor& m_contexto;
    TControleGravacao& m_gravacao;
    dados::IDispositivoListener* FObserverDispositivo = nullptr;
};

}  // namespace rx
