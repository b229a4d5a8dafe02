#pragma once

#include "moduleprogrammer/TTesteAutomatico.h"

namespace t520 {

// The jig test of the standard module ("Teste do Módulo T-520 - V2"): PGM 1
// and input 1, PGM 2 and input 2, the online relay, the alarm input, the
// return relay, the telephone line, the test key, and the PGMs switched off.
class TTesteJiga : public TTesteAutomatico {
    Q_OBJECT
public:
    TTesteJiga(IJanelaTeste& janela, const platform::Clock& clock, int intervaloMs = 500, QObject* parent = nullptr);

    static const QStringList kLinhas;

protected:
    bool passo() override;
    void iniciaPasso() override;

private:
    bool passo1();
    bool passo2();
    bool passo3();
    bool passo4();
    bool faseRetorno4();
    bool passo5();
    bool passo6();
    bool passo7();

    bool m_pergunta3 = true;  // the once-only questions of steps 3 (and 5), 4 and of the return relay
    bool m_pergunta4 = true;
    bool m_pergunta5 = true;
    bool m_aguardaLinha = true;
    bool m_faseRetorno = false;
    bool m_aguardaChave = true;
    bool m_aguardaDesligar = false;
};

}  // namespace t520
