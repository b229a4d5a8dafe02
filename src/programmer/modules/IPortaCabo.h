#pragma once

namespace programador {

// The serial port a cable link will use, as the port chooser sets it up.
class IPortaCabo {
public:
    virtual ~IPortaCabo() = default;
    virtual void fecha() = 0;
    // The COM number of the port.
    virtual void definePorta(int numero) = 0;
    virtual void defineVelocidade(int bitsPorSegundo) = 0;
    // False when the port cannot be opened (held by another program, adapter gone).
    virtual bool abre() = 0;
};

}  // namespace programador
