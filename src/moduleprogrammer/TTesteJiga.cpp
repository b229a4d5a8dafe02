/*
 * Takes the jig through steps 0 to 7, held in m_passo, with one call of passo() per tick. A step
 * compares the stored status with the one it waits for, asks the operator about the LEDs, then
 * calls avanca and sets the next m_passo; where the status fails to come, a tick counter ends the
 * test. Outputs and inputs are sums of bits: 'p' adds 1 to the outputs, 'r' 2, 't' 4 and 'v' 8, so
 * 11 is 8+2+1. A pair such as 11/3 below means outputs 11, inputs 3.
 */
#include "moduleprogrammer/TTesteJiga.h"

namespace t520 {

// The order is that of the steps, since avanca just moves to the next entry. Step 3 normally works
// through two entries, 3 and 4, so step 4 stands on entry 5 and step 7 on the last, 8.
const QStringList TTesteJiga::kLinhas{
    "Testando estado inicial",
    "Testando PGM1 e Entrada 1 ",
    "Testando PGM2 e Entrada 2",
    "Testando Relé online",
    "Testando detecção de alarme",
    "Testando Relé de retorno",
    "Testando detecção de linha telefonica",
    "Testando a chave teste",
    "Desacionando PGM´s",
};

TTesteJiga::TTesteJiga(IJanelaTeste& janela, const platform::Clock& clock, int intervaloMs, QObject* parent)
    : TTesteAutomatico(janela, clock, kLinhas, intervaloMs, parent) {}

void TTesteJiga::iniciaPasso() {
    // A test cancelled halfway leaves the flags as they were. An m_faseRetorno still true, for
    // instance, would make step 4 pass over the status 3/11 it waits for.
    m_pergunta3 = m_pergunta4 = m_pergunta5 = true;
    m_aguardaLinha = true;
    m_faseRetorno = false;
    m_aguardaChave = true;
    m_aguardaDesligar = false;
}

bool TTesteJiga::passo() {
    switch (m_passo) {
        case 0:
            // Nothing is checked here; the step gives the first 'x' one more interval to be
            // answered.
            avanca();
            m_passo = 1;
            return true;
        case 1: return passo1();
        case 2: return passo2();
        case 3: return passo3();
        case 4: return passo4();
        case 5: return passo5();
        case 6: return passo6();
        default: return passo7();
    }
}

bool TTesteJiga::passo1() {
    envia('p');
    // Bit 0 alone is tested, so the other outputs and inputs do not matter: 9/1 passes as well as
    // 1/1.
    if ((m_saidas & 0x01) && (m_entradas & 0x01)) {
        if (!pergunta("O Led PGM1 da jiga APAGOU?", "Erro detectado! Verificar o porque do Led PGM1 não APAGOU."))
            return false;
        envia('w');
        avanca();
        m_passo = 2;
    } else if (++m_contador >= 6) {
        // The sixth tick without the bits fails, about 3 s at the default 500 ms.
        return falha("Erro não foi detectado que a Entrada 1 esta com 0 (negativo)!");
    }
    return true;
}

bool TTesteJiga::passo2() {
    envia('r');
    if ((m_saidas & 0x02) && (m_entradas & 0x02)) {
        if (!pergunta("O Led PGM2 da jiga APAGOU?", "Erro detectado! Verificar o porque do Led PGM2 não ACENDEU"))
            return false;
        avanca();
        m_passo = 3;
    } else if (++m_contador >= 6) {
        return falha("Erro! Não foi detectado que a Entrada 2 esta com 0 (negativo).");
    }
    return true;
}

bool TTesteJiga::passo3() {
    envia('v');
    // Both PGMs and the online relay on (1+2+8), inputs 1 and 2 set. The questions come once;
    // later ticks with the same status return before the counter, so this wait for switch 1 has no
    // bound.
    if (status(11, 3)) {
        if (!m_pergunta3) return true;
        m_pergunta3 = false;
        if (!pergunta("O Led ON-LINE da placa ACENDEU?",
                      "Erro detectado! Verificar o porque do Led ON-LINE não ACENDEU!") ||
            !pergunta("ACIONAR A CHAVE 1! O Led ALARME da jiga ACENDEU?",
                      "Erro detectado! Verificar o porque do Led ALARME não ACENDEU.", true))
            return false;
        avanca();
    } else if (status(11, 19)) {
        // The alarm input adds 16 to the 3.
        avanca();
        m_passo = 4;
    } else if (++m_contador >= 8) {
        return falha("Erro! Não foi detectado carga na Entrada Alarme ou a CHAVE 1 não foi FECHADA!");
    }
    return true;
}

bool TTesteJiga::passo4() {
    envia('w');
    if (m_pergunta4) {
        m_pergunta4 = false;
        if (!pergunta("O Led ON-LINE da placa e Led ALARME da jiga estão APAGADOS?",
                      "Erro detectado! Verificar o porque do Led ON-LINE e Led ALARME não APAGARAM."))
            return false;
    }
    // 'w' took the 8 from the outputs, and switch 2 is still open. These ticks show the action and
    // are not counted.
    if (status(3, 3)) {
        mostraAcao("ACIONAR A CHAVE 2");
    } else if (status(3, 11) && !m_faseRetorno) {
        // The telephone line adds 8 to the inputs. Clearing m_aguardaLinha stops m_contador2, and
        // m_faseRetorno keeps this branch from running twice.
        escondeAcao();
        m_aguardaLinha = false;
        m_faseRetorno = true;
        envia('t');
        if (m_pergunta5) {
            m_pergunta5 = false;
            if (!pergunta("O Led RETORNO e ALARME da jiga estão ACESSOS?",
                          "Erro detectado! Verificar o porque os Leds RETORNO e ALARME não ACENDERAM."))
                return false;
            envia('t');
        }
    } else if (m_aguardaLinha && ++m_contador2 >= 12) {
        return falha("Erro encontrado! Não foi detectado LINHA TELEFONICA ou a CHAVE 2 não foi FECHADA.");
    }
    // In the tick that starts the phase faseRetorno4 already runs, on the status still stored.
    return !m_faseRetorno || faseRetorno4();
}

// The return relay was switched on: once the jig shows it, it must go off.
bool TTesteJiga::faseRetorno4() {
    // 3/11, which opened the phase, is accepted as well as 7/27 (return relay 4 more, alarm input
    // 16 more), so the question can come in the same tick.
    if (status(7, 27) || status(3, 11)) {
        if (!pergunta("O Led  RETORNO APAGOU?", "Erro detectado! Verificar o porque do Led RETORNO não APAGOU."))
            return false;
        // Step 5 uses both flags again: m_faseRetorno for its own 'u', m_pergunta3 for its one
        // question.
        m_faseRetorno = false;
        m_passo = 5;
        m_pergunta3 = true;
        avanca();
        mostraAcao("DESACIONE A CHAVE 1");
    } else if (++m_contador >= 6) {
        return falha("Erro encontrado! Não foi detectado LINHA TELEFÔNICA ou a CHAVE 2 não foi FECHADA!");
    }
    return true;
}

bool TTesteJiga::passo5() {
    const bool saidas = m_saidas == 7 || m_saidas == 3;
    // The inputs fall as the operator opens the switches: 27 becomes 11 without switch 1, and 3
    // without switch 2.
    if (saidas && m_entradas == 11) {
        if (m_pergunta3) {
            m_pergunta3 = false;
            if (!pergunta("O Led ALARME da jiga APAGOU?",
                          "Erro detectado! Verificar o porque do Led ALARME não APAGOU."))
                return false;
        }
        mostraAcao("DESACIONE A CHAVE 2");
    } else if (saidas && m_entradas == 3 && !m_faseRetorno) {
        // From here m_faseRetorno means that 'u' was sent. 3/3 is accepted at the next tick at the
        // earliest, and the counter runs only from here on.
        envia('u');
        mostraAcao("Pressione a chave TESTE!", Cor::Preto, "da placa");
        m_faseRetorno = true;
    } else if (m_faseRetorno && status(3, 3)) {
        m_pergunta3 = true;
        m_faseRetorno = false;
        m_passo = 6;
        avanca();
    } else if (m_faseRetorno && ++m_contador >= 6) {
        return falha("Erro encontrado! Não foi detectado que a CHAVE 2 foi FECHADA!");
    }
    return true;
}

bool TTesteJiga::passo6() {
    if (status(3, 7)) {
        mostraAcao("CHAVE TESTE APERTADA", Cor::Verde, "Solte a chave teste");
        // The key adds 4 to the inputs. 3/3 means not yet pressed before this and released after
        // it, and m_aguardaChave tells the two apart. Twelve ticks bound the press; the release
        // has no bound.
        m_aguardaChave = false;
    } else if (m_aguardaChave && ++m_contador >= 12) {
        return falha("Erro encontrado! Não foi detectado que a CHAVE TESTE foi PRESSIONADA.");
    }
    if (status(3, 3) && !m_aguardaChave) {
        m_passo = 7;
        escondeAcao();
        avanca();
    }
    return true;
}

bool TTesteJiga::passo7() {
    envia('q');
    // 'q' turns 3/3 into 2/2, and the 's' below turns that into 0/0.
    if (status(2, 2)) {
        if (!pergunta("O Led PGM1 da jiga ACENDEU?", "Erro detectado! Verificar o porque do Led PGM1 não ACENDEU!"))
            return false;
        envia('s');
        if (!pergunta("O Led PGM2 da jiga ACENDEU?", "Erro detectado! Verificar o porque do Led PGM2 não ACENDEU!"))
            return false;
        m_aguardaDesligar = true;
    }
    // The tick that asked the questions comes through here too: with 2/2 still stored it counts as
    // the first of the six.
    if (status(0, 0)) {
        sucesso();
    } else if (m_aguardaDesligar && ++m_contador >= 6) {
        return falha("Erro encontrado! PGM´s não foram DESACIONADAS. Verifique!");
    }
    return true;
}

}  // namespace t520
