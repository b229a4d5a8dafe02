#pragma once

#include "programmer/modules/IPortaCabo.h"

namespace enlace {
class TPortaSerial;
}

namespace programador {

// The editors' serial port as the port chooser sets it up: the chosen COM
// number and the cable speed, opened on "Ok".
class TPortaCabo : public IPortaCabo {
public:
    explicit TPortaCabo(enlace::TPortaSerial& porta) : m_porta(porta) {}

    void fecha() override;
    void definePorta(int numero) override { m_numero = numero; }
    void defineVelocidade(int bitsPorSegundo) override { m_velocidade = bitsPorSegundo; }
    bool abre() override;

private:
    enlace::TPortaSerial& m_porta;
    int m_numero = 0;
    int m_velocidade = 19200;
};

}  // namespace programador
