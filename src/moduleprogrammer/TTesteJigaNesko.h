#pragma once

#include "moduleprogrammer/TTesteAutomatico.h"

namespace t520 {

// The jig test of the nesko model ("Teste do Módulo T-520 nesko"): the online
// relay with switch 1 open, PGM 1, the online relay's LED, the alarm input,
// the test key, switch 1 released, and both outputs switched off. After each
// tick the window lets the module answer for 500 ms before it reacts again.
class TTesteJigaNesko : public TTesteAutomatico {
    Q_OBJECT
public:
    TTesteJigaNesko(IJanelaTeste& janela, const platform::Clock& clock, int intervaloMs = 500,
                    QObject* parent = nullptr);

    static const QStringList kLinhas;

protected:
    bool passo() override;
    void iniciaPasso() override;

private:
    bool passo0();
    bool espera(int ticks, const QString& erro, char desliga = 0);
    void proximo();
    void pausa();

    bool m_chaveVista = false;
    int m_intervaloMs;
    QTimer m_pausa;                // the 500 ms after a tick in which the window does not react
    bool m_desligaOnline = false;  // step 0 saw the relay: 'w' and the next step after the pause
};

}  // namespace t520
