#pragma once

#include "programmer/modules/IPortaCabo.h"

namespace enlace {
class TDM;
}

namespace programador {

// The data module's one serial port as the port chooser sets it up: closed
// (the modem's line too) when a port is chosen, the cable speed the data
// module's, opened on "Ok" as the cable link (TDM::ConectaCabo).
class TPortaCabo : public IPortaCabo {
public:
    explicit TPortaCabo(enlace::TDM& dm) : m_dm(dm) {}

    void fecha() override;
    void definePorta(int numero) override { m_numero = numero; }
    void defineVelocidade(int bitsPorSegundo) override;
    bool abre() override;

private:
    enlace::TDM& m_dm;
    int m_numero = 0;
};

}  // namespace programador
