#pragma once

#include "programmer/modules/IPortaCabo.h"

namespace enlace {
class TDM;
class TPortaSerial;
}  // namespace enlace

namespace programador {

// The port chooser's port while the LK70 editor shows: choosing a port
// closes the data module's port and the editor's own and numbers the
// editor's; "Ok" opens the editor's port alone, at the LK70's 9600 bit/s.
class TPortaCaboLK70 : public IPortaCabo {
public:
    TPortaCaboLK70(enlace::TDM& dm, enlace::TPortaSerial& porta) : m_dm(dm), m_porta(porta) {}

    void fecha() override;
    void definePorta(int numero) override { m_numero = numero; }
    // The LK70's cable has its own speed.
    void defineVelocidade(int) override {}
    bool abre() override;

private:
    enlace::TDM& m_dm;
    enlace::TPortaSerial& m_porta;
    int m_numero = 0;
};

}  // namespace programador
