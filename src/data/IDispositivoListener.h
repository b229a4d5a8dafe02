#pragma once

namespace dados {

class TDispositivo;

// Told by a device when its keep-alive supervision finds a failure or reaches
// the disconnection limit. The device does not own its listener.
class IDispositivoListener {
public:
    virtual ~IDispositivoListener() = default;
    // The device has just detected a keep-alive failure.
    virtual void HasFaultKeepAlive(TDispositivo& dispositivo) = 0;
    // The device has reached its disconnection limit.
    virtual void HasDisconnection(TDispositivo& dispositivo) = 0;
};

}  // namespace dados
